#!/usr/bin/env bash
# A Wine session started with TMPDIR set, as Debian's Wine then puts its server's folder below
# it: the session starts, and ending it leaves nothing in TMPDIR.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/windows/wine_session.sh
temporary=$(mktemp -d)
trap 'end_wine_session; rm -rf "$temporary"' EXIT
(
    export TMPDIR=$temporary
    unset WINEPREFIX
    start_wine_session
    end_wine_session
)
left=$(cd "$temporary" && find . -mindepth 1 | sort)
if [ -n "$left" ]; then
    echo "FAIL: the Wine session left in TMPDIR: $left" >&2
    exit 1
fi
echo "wine session with TMPDIR set: started, nothing left"
