#!/usr/bin/env bash
# Checks that the shipped programs carry no test hook: no function or variable that the test-hook
# library (zur_platform_test_hooks) defines is defined in ZUR or ZUR-D3D8, in any form, and no
# symbol of a *_hooks namespace is defined there. The programs hold the platform's hook tables,
# which nothing fills in. Reads `nm` of an existing build: scripts/check-no-test-hooks.sh [build dir].
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-${ZUR_BUILD_DIR:-build}}"
library="$build/src/platform/libzur_platform_test_hooks.a"
[[ -f "$library" ]] || { echo "no $library: build first" >&2; exit 2; }

# The global functions and data the test doubles define (mangled names).
hook_symbols=$(nm --defined-only -g "$library" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u)
[[ -n "$hook_symbols" ]] || { echo "$library defines no symbols" >&2; exit 2; }

status=0
for program in ZUR ZUR-D3D8; do
    binary="$build/game/$program"
    [[ -x "$binary" ]] || { echo "no $binary: build first" >&2; exit 2; }
    defined=$(nm --defined-only "$binary" | awk 'NF == 3 { print $3 }' | sort -u)
    carried=$(comm -12 <(echo "$hook_symbols") <(echo "$defined"))
    named=$(echo "$defined" | c++filt | grep -E '(^|[^A-Za-z0-9_])[a-z0-9]+_hooks::' || true)
    if [[ -n "$carried" || -n "$named" ]]; then
        echo "$program carries test hooks:" >&2
        { echo "$carried" | c++filt; echo "$named"; } | grep -v '^$' | sort -u | sed 's/^/  /' >&2
        status=1
    else
        echo "$program: no test hook"
    fi
done
exit "$status"
