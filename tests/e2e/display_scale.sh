# Helpers for the display-scale scenarios: a prefix at another DPI, and what lengths at 96 DPI
# become there. Sourced after harness.sh, right after e2e_setup.

E2E_DPI=96

# e2e_set_dpi <dpi>: the scenario's own prefix at that DPI (96 = 100 %, 144 = 150 %,
# 192 = 200 %), as the display settings leave it: the value in both places Wine reads, then a
# new wineserver, since the running one keeps the DPI it started with.
e2e_set_dpi() {
  E2E_DPI="$1"
  e2e_desktop_spoil
  timeout 30 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 </dev/null || e2e_abort "LogPixels not set"
  timeout 30 wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 </dev/null || e2e_abort "LogPixels not set"
  e2e_probe_stop
  timeout 30 wineserver -k >/dev/null 2>&1
  timeout 30 wineserver -w >/dev/null 2>&1
  if [ -n "${WINE_ENV_SERVER_PID:-}" ]; then wait "$WINE_ENV_SERVER_PID" 2>/dev/null; fi
  wineserver -p >/dev/null 2>&1 &
  WINE_ENV_SERVER_PID=$!
  timeout 120 wine wineboot >/dev/null 2>&1 </dev/null || true
  e2e_probe_start
  e2e_expect_eq "$(e2e_probe dpi)" "$1" "the prefix runs at $1 DPI"
}

# e2e_px <pixels at 96 DPI and 100 %> [zoom percent]: the length at the prefix's DPI, to the
# nearest pixel, as the program scales it.
e2e_px() {
  local zoom="${2:-100}"
  echo $(((2 * $1 * E2E_DPI * zoom + 9600) / 19200))
}

# e2e_expect_fit <caption> <points> <face>: no text of the dialog is cut off by its control.
e2e_expect_fit() {
  local out
  out="$(e2e_probe fit "$@")"
  if [ $? = 0 ] && [[ "$out" == "checked "* ]] && [ "${out#checked }" -gt 0 ]; then
    e2e_log "ok: every text of $1 fits ($out)"
  else
    e2e_fail "texts cut off in $1 at $E2E_DPI DPI: $out"
  fi
}

# e2e_band_colour <row> <rows>: "r g b" of that row of the cyan band gradient painted over rows.
e2e_band_colour() {
  awk -v y="$1" -v n="$2" 'BEGIN {
    t = y / n
    printf "%d %d %d\n", (1 - t) * 2 + t * 255, (1 - t) * 232 + t * 255, (1 - t) * 238 + t * 255
  }'
}

# e2e_near <actual> <expected> <tolerance>: true when they differ by at most the tolerance.
e2e_near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

# e2e_scale_fixtures: 25 stored results (the speed graph and the histogram), a long document with
# three best results, the weak-key totals of many runs.
e2e_scale_fixtures() {
  local i
  for i in $(seq 1 25); do
    echo "2024 3 $i 10 0 0 $((180 + 10 * (i % 5))) 0.96 $((300 + 7 * i)) 5 90000"
  done >"$E2E_DIR/results.txt"
  e2e_record_file "$E2E_DIR/Record.bin" 2 114 "Ctrl + F3" <"$E2E_DIR/results.txt"
  mkdir -p "$E2E_DIR/Docs"
  e2e_long_document "$E2E_DIR/Docs/Doc1.bin" 100000 <<'RESULTS'
2024 5 1 9 30 0 250.5 0.975 400 10 95808
2024 5 2 9 30 0 230 0.95 380 19 99130
2024 5 3 9 30 0 210 0.9 360 36 102857
RESULTS
  e2e_weak_keys_file "$E2E_DIR/WeakKeys.bin" <<'TOTALS'
letter a 900 150
letter i 700 160
letter k 450 230
letter s 380 200
letter n 500 175
confusion k l 70
confusion s a 12
kana か 300 40
kana し 200 10
TOTALS
}

# e2e_long_document <file> <lines> [results on standard input, at most three]: the document
# "長い文書" of that many lines あいうえおかきくけこ, long enough for its preparation dialog to
# stay a moment.
e2e_long_document() {
  perl -e "$e2e_history_perl"'
    use utf8;
    my ($file, $lines) = @ARGV;
    my @r = results();
    open my $f, ">:raw", $file or die;
    print $f utf16("MRBO", 8), utf16("長い文書", 200);
    print $f record($_) for @r;
    print $f "\0" x (48 * (3 - @r));
    print $f pack("VV", $lines, 0);
    my $line = utf16("あいうえおかきくけこ", 20) . "\0\0";
    print $f $line, $line for 1 .. $lines;
    close $f;' "$@"
}

# e2e_scale_dialog <caption> <name> <points> <face>: the dialog shown, screenshot <name>.png
# kept, every text fitting its control.
e2e_scale_dialog() {
  e2e_wait_dialog "$1" || { e2e_fail "the dialog $1 did not open"; return 1; }
  e2e_settle # its first paint
  e2e_dialog_shot "$1" "$2" || { e2e_fail "no screenshot of $1"; return 1; }
  e2e_log "screenshot of $1: $E2E_DIR/$2.png (${E2E_SHOT_W} pixels wide)"
  e2e_expect_fit "$1" "$3" "$4"
}
