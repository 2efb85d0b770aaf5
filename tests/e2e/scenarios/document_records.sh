# The per-document records dialog lists every document as "title (file)", shows the chosen one's
# three best results and the empty-entry texts, closes with Esc as with 閉じる, and a document
# that another program holds open hides none of the documents after it.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../history.sh"

caption=文書のタイピング記録
mkdir -p "$E2E_DIR/Docs"
e2e_document "$E2E_DIR/Docs/Doc1.bin" "文書 #1" <<'END'
2024 6 1 12 34 56 312.5 0.9876 400 4 83456
2024 6 2 8 5 0 245.9 1 300 0 6000000
2024 6 3 23 59 0 200 0.5 100 100 5
END
e2e_document "$E2E_DIR/Docs/Doc2.bin" "二番目" </dev/null
e2e_document "$E2E_DIR/Docs/Doc3.bin" "三番目" <<'END'
2025 1 31 0 0 1 150.2 0.99999 120 1 59999
END
head -c 400 /dev/zero >"$E2E_DIR/Docs/memo.bin" # no magic: not a document

# Doc2.bin, between the other two in the listing, held open without sharing.
hold_log="$E2E_DIR/hold.log"
"$E2E_WINE" "$MIRABO_PROBE" hold \
  "Z:${E2E_DIR//\//\\}\\Docs\\Doc2.bin" 60000 >"$hold_log" 2>/dev/null </dev/null &
hold_pid=$!
release_hold() {
  local code=$?
  kill "$hold_pid" 2>/dev/null
  wait "$hold_pid" 2>/dev/null
  (exit "$code")
  e2e_cleanup
}
trap release_hold EXIT
e2e_wait_until "Doc2.bin held open" grep -q held "$hold_log" || e2e_abort "Doc2.bin could not be held open"

e2e_start
e2e_key alt+r r
e2e_wait_dialog "$caption" || e2e_abort "the per-document records dialog did not open"
e2e_expect_eq "$(e2e_probe combo "$caption" 1035 | tr '\n' '/')" \
  "文書 #1 (Doc1.bin)/三番目 (Doc3.bin)/selected 0/" "the held document hides neither of the others"

# rows: the time, speed, accuracy, misses and date fields of the three rows.
rows() {
  local id out=""
  for id in 1045 1048 1051 1056 1054 1046 1049 1052 1057 1055 1047 1050 1053 1058 1059; do
    out+="$(e2e_probe dialog-text "$caption" $id)|"
  done
  echo "$out"
}
e2e_expect_eq "$(rows)" "01:23.456|312|98.7%|4|2024/06/01 12:34|100:00.000|245|100.0%|0|2024/06/02 08:05|00:00.005|200|50.0%|100|2024/06/03 23:59|" \
  "the first document's three rows"

# Tab from 閉じる to the list; Down chooses the next document.
e2e_key Tab Down
empty="--:--.---|---|---.-%|---|----/--/-- --:--|"
e2e_expect_eq "$(rows)" "00:59.999|150|99.9%|1|2025/01/31 00:00|$empty$empty" \
  "one result fills the first row, the others show the empty texts"

e2e_key Escape
e2e_wait_no_caption "$caption" || e2e_fail "Esc closes the dialog as 閉じる does"
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
