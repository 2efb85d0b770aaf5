# Temporary files that a crash between writing and moving left (mrb<hex>.tmp) are removed at the
# start, beside the exe and in Docs; nothing else is touched, however close its name.
source "$(dirname "$0")/../harness.sh"
e2e_setup
mkdir -p "$E2E_DIR/Docs"
own=(mrb1.tmp mrbA3F.tmp mrb1A2B.tmp mrbffff.tmp)
others=(mrb.tmp mrb12345.tmp mrbXYZ.tmp mrb12.txt mrb12.tmp.bak xmrb12.tmp mrb-notes.tmp other.tmp)
for folder in "$E2E_DIR" "$E2E_DIR/Docs"; do
  for name in "${own[@]}" "${others[@]}"; do head -c 5008 /dev/zero >"$folder/$name"; done
  mkdir "$folder/mrb99.tmp" # a folder so named is not one of the program's files
done
e2e_start
for folder in "$E2E_DIR" "$E2E_DIR/Docs"; do
  where=${folder#"$E2E_DIR"}
  for name in "${own[@]}"; do
    [ -e "$folder/$name" ] && e2e_fail "left over ${where:-beside the exe}/$name removed"
  done
  for name in "${others[@]}" mrb99.tmp; do
    [ -e "$folder/$name" ] || e2e_fail "${where:-beside the exe}/$name kept"
  done
done
e2e_probe close
e2e_wait_exit 10 || e2e_fail "the program did not end"
e2e_expect_eq "$(e2e_file_size Record.bin)" 5008 "Record.bin written at exit"
