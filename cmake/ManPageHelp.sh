#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What help2man runs for the program in VELLUMINE_MAN_PROGRAM: the program
# itself, with help2man's arguments. help2man takes further usage lines only in
# GNU's "  or: PROGRAM ..." form, and the programs align theirs under the
# first, so those lines are rewritten. A paragraph's closing "Exit status: ..."
# sentences are left out: the page has an EXIT STATUS section of its own.
set -o pipefail
program="${VELLUMINE_MAN_PROGRAM:?}"
name="$(basename "$program")"
"$program" "$@" | sed -E -e "2,/^\$/ s/^ +(${name} )/  or: \\1/" -e '/^Exit status:/,/^$/{/^$/!d}'
