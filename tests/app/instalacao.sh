#!/usr/bin/env bash
# The Debian package as an office installs it: built by CPack from the build
# folder, checked by lintian, unpacked into a scratch root, and its program
# started from there (on a private X server) with a sistema.ini only in the
# user's configuration folder, up to the login window. Every question on the
# way (the new database, the release notes) is answered with Enter.
#
#   instalacao.sh <build folder>
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
wm_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FALHA: $*" >&2; exit 1; }

# 1. The package.
(cd "$build" && cpack -G DEB -B "$work/pacote" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb="$(ls "$work"/pacote/relvanta_*.deb)"
dpkg-deb --field "$deb" Depends | tee "$work/depends"
for needed in libqt6widgets6 libfbclient2 firebird3.0-server-core qt6-translations-l10n; do
  grep -q "$needed" "$work/depends" || fail "Depends sem $needed"
done
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  if grep -q '^E:' "$work/lintian.log"; then fail "lintian encontrou erros"; fi
else
  fail "lintian não está instalado (scripts/bootstrap o instala)"
fi

# 2. Unpacked into a scratch root: what a desktop expects, where it expects it.
root="$work/raiz"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/relvanta usr/libexec/relvanta/relvanta-leitor-xls \
  usr/share/applications/br.com.quorvant.Relvanta.desktop \
  usr/share/metainfo/br.com.quorvant.Relvanta.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/br.com.quorvant.Relvanta.png \
  usr/share/icons/hicolor/scalable/apps/br.com.quorvant.Relvanta.svg \
  usr/share/doc/relvanta/copyright; do
  [ -e "$root/$f" ] || fail "falta $f no pacote"
done
desktop-file-validate "$root/usr/share/applications/br.com.quorvant.Relvanta.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/br.com.quorvant.Relvanta.metainfo.xml" >/dev/null

# 3. The installed program up to the login window.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/dados" HOME="$work/casa"
export FIREBIRD_LOCK="$work/fblock"
mkdir -p "$XDG_CONFIG_HOME/Quorvant" "$HOME" "$FIREBIRD_LOCK"
printf '[Dados]\r\nDir=%s\r\n\r\n[Sistema]\r\nAjustarDataHora=0\r\n' "$work/banco/relvanta.fdb" \
  >"$XDG_CONFIG_HOME/Quorvant/sistema.ini"
mkdir -p "$work/banco"
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 20 display <&3 || fail "o Xvfb não iniciou"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
# A window manager gives each new window the focus, as on a desk; it is
# ready once it has set up the desktops.
openbox >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 1 40); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.25; done
unset LC_ALL
export LANG=C.UTF-8
"$root/usr/bin/relvanta" >"$work/programa.log" 2>&1 &
program_pid=$!
for _ in $(seq 1 360); do
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/programa.log"; fail "o programa terminou antes do login"; }
  if xdotool search --name '^Acesso ao Sistema$' >/dev/null 2>&1; then
    [ -f "$work/banco/relvanta.fdb" ] || fail "o banco não foi criado"
    echo "janela de login aberta pelo programa instalado"
    exit 0
  fi
  # Another window of the program waits for an answer (it has the focus):
  # Enter gives its default.
  if xdotool search --pid "$program_pid" --onlyvisible --name '.' >/dev/null 2>&1; then
    xdotool key --clearmodifiers Return 2>/dev/null || true
  fi
  sleep 0.5
done
import -window root "$build/instalacao-falha.png" 2>/dev/null || true
cat "$work/programa.log"
fail "a janela de login não apareceu em 180 segundos (tela: $build/instalacao-falha.png)"
