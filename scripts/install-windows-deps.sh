#!/usr/bin/env bash
# Installs what the Windows cross build and its tests under Wine need besides the rest (only what is
# missing), as root: the MinGW-w64 compilers, Wine, NSIS, icoutils (the program's icon), and source
# entries for the machine's own Debian archive, from which scripts/build-windows-deps.sh fetches the
# libraries it cross-builds (this release's, and the next release's for OpenAL Soft, whose source
# this release's archive no longer holds).
set -euo pipefail
sources=/etc/apt/sources.list.d/settlement-sources.sources
if [[ ! -f $sources ]]; then
  # The archive the machine already installs from: the first of the deb822 files', else the list's.
  # (Either may be missing; under pipefail that must not end the script here.)
  archive=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    awk '/^URIs:/ || /^deb / {print $2; exit}') || true
  [[ -n $archive ]] || { echo "install-windows-deps: no Debian archive found in the apt sources" >&2; exit 1; }
  cat >"$sources" <<END
Types: deb-src
URIs: $archive
Suites: bookworm trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
END
  apt-get -o DPkg::Lock::Timeout=900 update -q
fi
exec "$(dirname "$0")/install-deps.sh" g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev wine64 nsis \
  icoutils zip unzip x11-apps
