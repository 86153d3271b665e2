#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built programs in German and in the C locale and looks for each
# language's texts: the catalogues are built, found beside the programs and
# loaded from the user's locale.
#   translation_test.sh BIN_DIR [WITH_WINDOW]
set -uo pipefail
bin=$1
failures=0
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

# expect LANG PATTERN COMMAND...: the command's output (both streams) holds PATTERN.
expect() {
    local lang=$1 pattern=$2 said
    shift 2
    said=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" XDG_CONFIG_HOME="$config" \
        QT_QPA_PLATFORM=offscreen VELLUMINE_NO_HOME_PAGE=1 "$@" 2>&1)
    if ! grep -qF -- "$pattern" <<<"$said"; then
        echo "FAIL: LANG=$lang $*: no \"$pattern\" in:"
        echo "$said"
        failures=$((failures + 1))
    fi
}

# A usage error, a run's summary and a message of the engine.
expect de_DE.UTF-8 '„vellumine-cli --help“ liefert weitere Informationen.' "$bin/vellumine-cli"
expect C 'Try "vellumine-cli --help" for more information.' "$bin/vellumine-cli"
echo '[a]b' >"$config/in.txt"
expect de_DE.UTF-8 '1 Datei: 1 würden geändert, 0 unverändert' "$bin/vellumine-cli" -x '[' -y ']' --dry-run "$config/in.txt"
expect C '1 file: 1 would change, 0 unchanged' "$bin/vellumine-cli" -x '[' -y ']' --dry-run "$config/in.txt"
expect de_DE.UTF-8 'Zeichenfolge nicht gefunden in: ' "$bin/vellumine-cli" -x '<' -y '>' --dry-run "$config/in.txt"
if [[ ${2:-} == window ]]; then
    expect de_DE.UTF-8 'Aufruf: vellumine [Optionen]' "$bin/vellumine" --help
    expect de_DE.UTF-8 'start button: Entfernen starten' env VELLUMINE_STARTUP_CHECK=1 "$bin/vellumine"
    expect C 'start button: Start Removing' env VELLUMINE_STARTUP_CHECK=1 "$bin/vellumine"
fi
exit $((failures > 0))
