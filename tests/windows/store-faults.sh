#!/bin/sh
# Lays out (setup) and takes away (cleanup) the user folders the store's fault cases save into, on the
# Linux side of Wine's Z: drive: <root>/<case>/Maker/Product/data.plsv, the last store saved whole.
#   full_temp  the store's first copy (temp_data.plsv) on a full disk (/dev/full)
#   full_new   the scratch file of its replace (data.plsv.new) on a full disk
#   read_only  a read-only disk: the folder bound read-only onto itself; where no mount is allowed,
#              its file modes (which bind only an account other than root); else read_only.unavailable
#              says why the case cannot run here.
# Usage: store-faults.sh setup|cleanup <root>
set -eu
action=$1
root=$2
cleanup() {
  folder=$root/read_only/Maker/Product
  if [ -d "$folder" ] && grep -q " $folder " /proc/self/mounts 2>/dev/null; then umount "$folder"; fi
  [ ! -d "$root" ] || chmod -R u+w "$root"
  rm -rf "$root"
}
cleanup
[ "$action" = setup ] || exit 0
for case in full_temp full_new read_only; do
  mkdir -p "$root/$case/Maker/Product"
  printf 'the last store saved whole' >"$root/$case/Maker/Product/data.plsv"
done
ln -s /dev/full "$root/full_temp/Maker/Product/temp_data.plsv"
ln -s /dev/full "$root/full_new/Maker/Product/data.plsv.new"
folder=$root/read_only/Maker/Product
if mount --bind "$folder" "$folder" 2>/dev/null; then
  mount -o remount,bind,ro "$folder" "$folder" || { umount "$folder"; echo "no read-only remount allowed" >"$root/read_only.unavailable"; }
elif [ "$(id -u)" != 0 ]; then
  chmod -R a-w "$root/read_only"
else
  echo "root may neither mount here nor be kept out by file modes" >"$root/read_only.unavailable"
fi
