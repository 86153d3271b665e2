#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/spdx-headers on a scratch repository: it finds the files without the
# line, adds it where each kind of file needs it, leaves data alone, and a
# second --fix changes nothing.
#   spdx_headers_test.sh SPDX_HEADERS_TOOL
set -euo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tools" "$scratch/resources"
cp "$1" "$scratch/tools/spdx-headers"
cd "$scratch"
printf '#pragma once\n' >a.h
printf '// SPDX-License-Identifier: GPL-3.0-or-later\nint x;\n' >done.cpp
printf '#!/usr/bin/env bash\necho ran\n' >run
printf 'project(p)\n' >CMakeLists.txt
printf 'data\n' >resources/sample.txt
chmod +x run
git init -q . && git add -A

fail() { echo "FAIL: $*"; exit 1; }
if tools/spdx-headers --check 2>/dev/null; then fail "--check passed with files lacking the line"; fi
tools/spdx-headers --fix >/dev/null
[ "$(cat a.h)" = $'// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once' ] || fail "a.h: $(cat a.h)"
[ "$(sed -n 2p run)" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "run: $(cat run)"
[ "$(./run)" = ran ] || fail "the script no longer runs"
[ "$(head -1 CMakeLists.txt)" = "# SPDX-License-Identifier: GPL-3.0-or-later" ] || fail "CMakeLists.txt"
[ "$(cat resources/sample.txt)" = data ] || fail "a resource was changed"
[ "$(grep -c SPDX done.cpp)" = 1 ] || fail "done.cpp got a second line"
before="$(cat a.h run CMakeLists.txt done.cpp | md5sum)"
tools/spdx-headers --fix >/dev/null
[ "$(cat a.h run CMakeLists.txt done.cpp | md5sum)" = "$before" ] || fail "a second --fix changed files"
tools/spdx-headers --check || fail "--check fails after --fix"
echo "1 passed, 0 failed"
