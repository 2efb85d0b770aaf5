# Opening documents: the selection list shows every document's title, file name and first
# sentence; a file removed after the listing gives the load error; a chosen document is typed to
# its end and its result enters the document's best three; a double-click on a row opens that
# document. Commands outside their screens do nothing; Esc closes the selection dialog and the
# About box, and after every dialog and message the main window has the keyboard again.
source "$(dirname "$0")/../harness.sh"
e2e_setup
source "$(dirname "$0")/../dialogs.sh"
source "$(dirname "$0")/../capture.sh"

mkdir -p "$E2E_DIR/Docs"
e2e_make_document "$E2E_DIR/Docs/Doc1.bin" "最初の文書" "あいう" "あいう"
e2e_make_document "$E2E_DIR/Docs/other.bin" "二つ目" "今日は晴れ。" "きょうははれ。"
e2e_make_document "$E2E_DIR/Docs/gone.bin" "消える文書" "かき" "かき"
cp "$E2E_DIR/Docs/other.bin" "$E2E_DIR/other.orig"
e2e_start

# select_row <file name>: moves the list's selection to that file's row and accepts it.
select_row() {
  local row
  row=$(e2e_probe list 文書の選択 1024 | awk -F '\t' -v n="$1" '$2 == n { print NR; exit }')
  [ -n "$row" ] || { e2e_fail "$1 is not listed"; return 1; }
  # The focus starts on キャンセル, since OK is disabled; Tab reaches the list.
  e2e_key Tab
  local i
  for i in $(seq 1 "$row"); do e2e_key Down; done
  e2e_expect_eq "$(e2e_probe enabled 文書の選択 1022)" 1 "OK enabled with $1 selected"
  e2e_key Return
}

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog"
e2e_expect_eq "$(e2e_probe statics 文書の選択)" "読み込む文書を選んでください。" "open prompt"
e2e_expect_eq "$(e2e_probe enabled 文書の選択 1022)" 0 "OK disabled with nothing selected"
expected=$(printf '%s\n' "最初の文書	Doc1.bin	あいう" "二つ目	other.bin	今日は晴れ。" \
  "消える文書	gone.bin	かき" | sort)
e2e_expect_eq "$(e2e_probe list 文書の選択 1024 | sort)" "$expected" "the three documents listed"
e2e_key Escape
e2e_wait_no_dialog || e2e_fail "Esc closes the selection dialog as キャンセル does"
e2e_wait_keyboard || e2e_fail "after the selection dialog the main window has the keyboard"

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog again"
rm "$E2E_DIR/Docs/gone.bin"
select_row gone.bin
e2e_wait_dialog エラー || e2e_fail "no message for a document removed after the listing"
e2e_expect_eq "$(e2e_probe statics エラー)" "文書の読み込みエラーです。" "load error text"
e2e_key Return
e2e_wait_no_dialog || e2e_fail "the load error did not close"
e2e_expect_eq "$(e2e_probe visible 100)" 1 "still on the title screen after the load error"
e2e_wait_keyboard || e2e_fail "after the load error the main window has the keyboard"

e2e_key ctrl+o
e2e_wait_dialog 文書の選択 || e2e_abort "Ctrl+O did not open the selection dialog a third time"
# A double-click on Doc1.bin's row does what OK does.
row=$(e2e_probe list 文書の選択 1024 | awk -F '\t' '$2 == "Doc1.bin" { print NR - 1; exit }')
point=$(e2e_probe row-centre 文書の選択 1024 "$row") || e2e_fail "no row for Doc1.bin"
xdotool mousemove ${point% *} ${point#* } click --repeat 2 --delay 80 1
e2e_wait_no_dialog && e2e_wait_keyboard || e2e_fail "the preparation did not end with the keyboard in the main window"
e2e_expect_soon 0 "Ready: the title buttons are hidden" e2e_probe visible 100

# Ready: only save (greyed here, the text came from a document), exit and About are allowed.
e2e_key ctrl+o ctrl+Delete ctrl+s
for id in 100 101 40009 40013 40014 40005 40016; do e2e_probe command "$id"; done
e2e_settle
e2e_expect_eq "$(e2e_probe dialogs)" "" "no command opens a dialog in Ready"

e2e_key a
for id in 40006 40005 40016 40013 40014 40009 100 101; do e2e_probe command "$id"; done
e2e_settle
e2e_expect_eq "$(e2e_probe dialogs)" "" "no command opens a dialog while typing"
e2e_key i u

doc="$E2E_DIR/Docs/Doc1.bin"
# The document's best three are written as the run completes.
e2e_expect_soon 3 "best result's keystrokes" e2e_int32 "$doc" $((208 + 32))
e2e_expect_eq "$(e2e_int32 "$doc" $((208 + 36)))" 0 "best result's misses"
[ "$(od -An -tu2 -j 208 -N 2 "$doc" | tr -d ' ')" -ge 2026 ] || e2e_fail "best result has no time stamp"
e2e_expect_eq "$(e2e_bytes "$doc" 256 96 | tr -d '0 ')" "" "second and third best stay empty"
cmp -s "$E2E_DIR/other.orig" "$E2E_DIR/Docs/other.bin" || e2e_fail "another document changed"

e2e_probe command 40009
e2e_settle
e2e_expect_eq "$(e2e_probe dialogs)" "" "start key dialog not opened from the result screen"
e2e_key alt+h v
e2e_wait_dialog バージョン情報 || e2e_fail "the About box did not open"
e2e_expect_eq "$(e2e_probe statics バージョン情報 | head -n 1)" "ミラボClient Ver. 3.0" "About text"
e2e_key Escape
e2e_wait_no_dialog || e2e_fail "Esc closes the About box as OK does"
e2e_wait_keyboard || e2e_fail "after the About box the main window has the keyboard"

e2e_key Return
e2e_expect_soon 1 "Enter on the result screen returns to the title" e2e_probe visible 100
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
