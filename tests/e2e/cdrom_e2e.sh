#!/usr/bin/env bash
# The demo disc as its users meet it: the image the build makes (of the
# launcher of the width that Wine runs here), read back
# with an ISO reader, made read-only and given to Wine as the CD drive D:,
# with the launcher started from D:\ as autorun.inf starts it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

use_geometry || exit 1
SKIN_COLOUR="208 224 240" # the demo skin's Color=$00F0E0D0
DRIVES_KEY='HKLM\Software\Wine\Drives'

# Wine's drive manager reads the drive types in the prefix's native view of the
# registry; `wine reg` runs as a 32-bit program and would write a 64-bit
# prefix's WOW64 copy, which nothing reads.
drives_reg() {
  local cmd=$1 view=()
  shift
  [ -d "$E2E_PREFIX/drive_c/windows/syswow64" ] && view=(/reg:64)
  "$WINE" reg "$cmd" "$DRIVES_KEY" "$@" "${view[@]}" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# drive_type LETTER: the type Windows programs see (3 fixed, 5 CD-ROM).
drive_type() {
  "$WINE" wmic logicaldisk get DeviceID,DriveType 2>/dev/null | iconv -f UTF-16LE -t UTF-8 | tr -d '\r' |
    awk -v d="$1:" '$1 == d { print $2 }'
}

# ---- The CD drive ---------------------------------------------------------------

# listing DIR: every path below DIR with its type, size, mode and content
# hash, so that any write, new file or changed attribute shows.
listing() {
  (cd "$1" && find . -printf '%p %y %s %m\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}

# insert_cd ISO: the image's content as drive D: of type cdrom, read-only (a
# read-only bind mount where the system allows it, file modes always). Sets
# CD (the folder Wine sees as D:\) and CD_FILES (the extracted files).
insert_cd() {
  local iso=$1 old
  [ -f "$iso" ] || fail "no disc image $iso: build it first (tools/build.sh)"
  CD_FILES=$E2E_WORK/cd_files
  CD=$E2E_WORK/cd
  xorriso -osirrox on -indev "$iso" -extract / "$CD_FILES" >/dev/null 2>&1 || fail "could not read $iso"
  chmod -R a-w "$CD_FILES"
  mkdir -p "$CD"
  if mount --bind "$CD_FILES" "$CD" 2>/dev/null && mount -o remount,ro,bind "$CD" 2>/dev/null; then
    CD_MOUNTED=1
  else
    # Without mounts only the modes guard it (root ignores them): the
    # listings before and after still show any write.
    mountpoint -q "$CD" && umount "$CD"
    rmdir "$CD" && ln -s "$CD_FILES" "$CD"
    CD_MOUNTED=
    log "no read-only mount here: the drive is read-only by file modes only"
  fi
  # Whatever the prefix had as D: comes back after the test.
  old=$(readlink "$E2E_PREFIX/dosdevices/d:" 2>/dev/null)
  printf '%s\n' "$old" >"$E2E_WORK/old_d_link"
  old=$(drives_reg query /v d: | sed -n 's/^ *d: *REG_SZ *//p')
  printf '%s\n' "$old" >"$E2E_WORK/old_d_type"
  trap eject_cd EXIT
  ln -sfn "$CD" "$E2E_PREFIX/dosdevices/d:"
  drives_reg add /v d: /t REG_SZ /d cdrom /f >/dev/null || fail "could not make D: a CD drive"
  # A running Wine keeps the drives it has read.
  end_wine
  [ "$(drive_type D)" = 5 ] || fail "Windows programs do not see D: as a CD-ROM drive (type $(drive_type D))"
}

eject_cd() {
  local old
  end_wine
  old=$(cat "$E2E_WORK/old_d_link" 2>/dev/null)
  if [ -n "$old" ]; then ln -sfn "$old" "$E2E_PREFIX/dosdevices/d:"; else rm -f "$E2E_PREFIX/dosdevices/d:"; fi
  old=$(cat "$E2E_WORK/old_d_type" 2>/dev/null)
  if [ -n "$old" ]; then drives_reg add /v d: /t REG_SZ /d "$old" /f >/dev/null
  else drives_reg delete /v d: /f >/dev/null; fi
  wineserver -w
  mountpoint -q "$CD" 2>/dev/null && umount "$CD"
  chmod -R u+w "$CD_FILES" 2>/dev/null
  rm -rf "$CD" "$CD_FILES"
}

# ---- The stand-ins' logs -------------------------------------------------------

# Nothing can be written beside a program on the disc: every stand-in logs to
# LOGS as <program>-log.txt.
use_log_folder() {
  LOGS=$E2E_WORK/logs
  rm -rf "$LOGS" && mkdir -p "$LOGS"
  MVX_LOG_DIR=$("$WINE" winepath -w "$LOGS")
  export MVX_LOG_DIR
}

# log_line PROGRAM KEY: the first "KEY: ..." line of PROGRAM's log, without
# "KEY: "; fails when none is written in time.
log_line() { log_value "$LOGS/$1-log.txt" "$2"; }

# The shell's "open" for ".avi" files: a stand-in outside the disc and outside
# drive_c, so that it logs what the shell gave it. The prefix's own setting
# comes back after the test.
register_avi_program() {
  local exe=$1 win
  "$WINE" reg export 'HKCR\.avi' "$E2E_WORK/avi.reg" >/dev/null 2>&1 || rm -f "$E2E_WORK/avi.reg"
  win=$("$WINE" winepath -w "$exe")
  "$WINE" reg add 'HKCR\.avi' /ve /d mvx.avi /f >/dev/null 2>&1 &&
    "$WINE" reg add 'HKCR\mvx.avi\shell\open\command' /ve /d "\"$win\" \"%1\"" /f >/dev/null 2>&1 ||
    fail "could not register the .avi program"
}

unregister_avi_program() {
  "$WINE" reg delete 'HKCR\.avi' /f >/dev/null 2>&1
  "$WINE" reg delete 'HKCR\mvx.avi' /f >/dev/null 2>&1
  [ -f "$E2E_WORK/avi.reg" ] && "$WINE" regedit /S "$("$WINE" winepath -w "$E2E_WORK/avi.reg")" >/dev/null 2>&1
  return 0
}

# expect_ink WHAT X Y W H: the box of the Extras or Programs page (page
# coordinates) shows something other than the skin's colour, so the control
# in it is shown.
expect_ink() {
  local what=$1 x y n
  read -r x y <<<"$(on_other_page full "$2" "$3")"
  read -r n _ <<<"$(ink "$x" "$y" "$4" "$5" $SKIN_COLOUR)"
  [ "$n" -gt 20 ] || fail "$what is not shown (page box $2,$3 ${4}x$5 is bare) [$SHOT]"
}

# ---- The test --------------------------------------------------------------------

test_demo_disc_from_a_read_only_cd_drive() {
  local iso=$E2E_ROOT/build/demo/demo.iso player wid x y r got ref
  [ "$WINE_WIDTH" = win32 ] || iso=$E2E_ROOT/build/demo/demo-$WINE_WIDTH.iso
  player=$(find_player) || fail "stand-in player not built"
  insert_cd "$iso"
  trap 'unregister_avi_program; eject_cd' EXIT
  use_log_folder
  mkdir -p "$E2E_WORK/assoc"
  cp "$player" "$E2E_WORK/assoc/Mvxopen.exe"
  register_avi_program "$E2E_WORK/assoc/Mvxopen.exe"

  # Wine itself must refuse to write on the drive, as a CD would.
  if [ -n "$CD_MOUNTED" ]; then
    "$WINE" cmd /c 'echo x> D:\probe.txt' >/dev/null 2>&1
    [ -e "$CD/probe.txt" ] && fail "Wine could write on the CD drive"
  fi
  listing "$CD_FILES" >"$E2E_WORK/cd_before"
  (cd "$E2E_PREFIX/drive_c" && find . | LC_ALL=C sort) >"$E2E_WORK/c_before"

  run_launcher "$CD"
  wid=$(wait_for_window "$E2E_TITLE") || fail "the launcher's window did not appear$(launcher_said)"
  got=$(wait_for_geometry "$wid" "$WX $WY 425 335") || fail "the window is at $got, not in its full layout"
  if got=$(boxes); then fail "unexpected box on screen: $got"; fi
  xdotool mousemove --sync 1000 10
  sleep 1
  screenshot cdrom_window

  # The demo's skin and banner, read off the drive: window colour, the title
  # strip's bar.jpg and the banner box.
  for x in 3,200 227,200 227,330 420,330; do
    expect_pixel $((WX + ${x%,*})) $((WY + ${x#*,})) "$SKIN_COLOUR" 2 "skin colour at window $x"
  done
  r=$(patch_rmse "$SHOT" "$WX" "$WY" 100 17 "$CD_FILES/Skins/Blue/bar.jpg" --ref-crop 100x17+0+0)
  below "$r" 0.03 || fail "the title strip is not the skin's bar.jpg (rmse $r) [$SHOT]"
  r=$(patch_rmse "$SHOT" $((WX + 8)) $((WY + 24)) 210 305 "$CD_FILES/banner.jpg" --fit)
  below "$r" 0.06 || fail "the banner box does not show banner.jpg (rmse $r) [$SHOT]"

  # The teaser, whose name has blanks and capitals: through the shell, with
  # its full path on the drive.
  click $(tab_at full extras)
  sleep 0.5
  screenshot cdrom_extras
  # Every file of the disc description was found on the drive.
  expect_ink "the trailer's label" 8 56 137 57
  expect_ink "the teaser's label" 8 136 137 49
  read -r x y <<<"$(point_of full LblTr2)"
  click "$x" "$y"
  got=$(log_line Mvxopen cmdline) || exit 1
  [ "$got" = '"D:\Extras\Long Voyage Teaser.avi"' ] || fail "the .avi program got '$got'"

  # The first program of the Programs page, started from the drive.
  click $(tab_at full programs)
  sleep 0.5
  screenshot cdrom_programs
  expect_ink "the readme entry" 8 16 145 25
  expect_ink "the first program" 8 72 145 25
  expect_ink "the second program" 8 176 145 25
  read -r x y <<<"$(point_of full PanProg1 44 10)"
  click "$x" "$y"
  got=$(log_line player_setup cmdline) || exit 1
  # The disc description's path, as the launcher hands it on.
  [ "$got" = 'Setup\player_setup.exe' ] || fail "the program got '$got'"
  got=$(log_line player_setup cwd) || exit 1
  [ "$got" = 'D:\' ] || fail "the program runs in '$got', expected the launcher's D:\\"

  # Launch Movie: the disc's own player on the disc description, in its folder.
  click $(tab_at full main)
  sleep 0.5
  read -r x y <<<"$(point_of full ImgPlay2)"
  click "$x" "$y"
  got=$(log_line Mvxrun cmdline) || exit 1
  [ "$got" = 'D:\disc.ini' ] || fail "the player got '$got', expected 'D:\\disc.ini'"
  got=$(log_line Mvxrun cwd) || exit 1
  [ "$got" = 'D:\Mirovex' ] || fail "the player runs in '$got', expected D:\\Mirovex"

  # Browse: the shell's file manager on D:\.
  read -r x y <<<"$(point_of full ImgBrowse2)"
  click "$x" "$y"
  wait_for_window '.*\(D:\)' >/dev/null || { screenshot cdrom_browse; fail "Browse opened no window on D:\\ [$SHOT]"; }
  # Once it has listed the drive and stopped painting.
  local prev=$E2E_WORK/browse_prev.png deadline=$((SECONDS + 5))
  screenshot cdrom_browse
  while cp "$SHOT" "$prev" && sleep 0.5 && screenshot cdrom_browse &&
    [ "$(image_rmse "$SHOT" "$prev")" != 0 ] && [ $SECONDS -lt $deadline ]; do :; done
  process_alive "$LAUNCHER_PID" || fail "the launcher ended"
  if got=$(boxes); then fail "unexpected box on screen: $got"; fi

  end_wine
  listing "$CD_FILES" >"$E2E_WORK/cd_after"
  diff "$E2E_WORK/cd_before" "$E2E_WORK/cd_after" >&2 || fail "something was written on the CD drive"
  (cd "$E2E_PREFIX/drive_c" && find . | LC_ALL=C sort) >"$E2E_WORK/c_after"
  diff "$E2E_WORK/c_before" "$E2E_WORK/c_after" >&2 || fail "files appeared or went in drive_c"
  return 0
}

e2e_main "$@"
