# Helpers for the history and per-document records scenarios: Record.bin and document files
# written byte by byte, what the program should show for them, the history probe and dialog
# screenshots. Sourced after harness.sh.

# e2e_wait_no_caption <caption>: waits until no dialog so captioned is shown.
e2e_wait_no_caption() { e2e_wait_until "the dialog $1 gone" e2e_not e2e_dialog_shown "$1"; }

# Results are given one per line on standard input:
#   year month day hour minute second speed accuracy keystrokes misses elapsedMs
# where speed and accuracy may be arithmetic such as 1234*60000/257045 (evaluated as doubles).
e2e_history_perl='
  sub results {
    my @r;
    while (my $line = <STDIN>) {
      my @f = split " ", $line;
      next unless @f == 11;
      $f[6] = eval $f[6];
      $f[7] = eval $f[7];
      push @r, [@f];
    }
    return @r;
  }
  sub record {
    my ($r) = @_;
    my ($y, $mo, $d, $h, $mi, $s, $speed, $acc, $keys, $misses, $ms) = @$r;
    return pack("v8 d< d< l< l< V V", $y, $mo, 0, $d, $h, $mi, $s, 0, $speed, $acc, $keys,
                $misses, $ms, 0);
  }
  sub utf16 { my ($t, $bytes) = @_; my $b = pack("v*", map { ord } split //, $t);
              return $b . ("\0" x ($bytes - length $b)); }
'

# e2e_record_file <file> <modifiers> <virtual key> <ASCII key text>: a Record.bin of 5008 bytes.
e2e_record_file() {
  perl -e "$e2e_history_perl"'
    my ($file, $mods, $vk, $text) = @ARGV;
    my @r = results();
    open my $f, ">:raw", $file or die;
    print $f pack("VV", $vk, $mods), utf16($text, 200);
    print $f record($_) for @r;
    print $f "\0" x (48 * (100 - @r));
    close $f;' "$@"
}

# e2e_expected_csv <file>: the export of those results: the header in code page 932, one line
# per result, CR LF.
e2e_expected_csv() {
  printf 'No.,記録日時,打鍵数,速度,Time,ミス数,正確性\r\n' | iconv -f UTF-8 -t CP932 >"$1"
  perl -e "$e2e_history_perl"'
    my $n = 0;
    for my $r (results()) {
      my ($y, $mo, $d, $h, $mi, $s, $speed, $acc, $keys, $misses, $ms) = @$r;
      printf "%d,%04d/%02d/%02d %02d:%02d:%02d,%d,%f,%d.%03d,%d,%f\r\n", ++$n, $y, $mo, $d, $h,
             $mi, $s, $keys, $speed, int($ms / 1000), $ms % 1000, $misses, $acc * 100;
    }' >>"$1"
}

# e2e_graph_points <left> <top> <right> <bottom>: "x y" of each result's point of the speed line,
# from the mean and spread of all results.
e2e_graph_points() {
  perl -e "$e2e_history_perl"'
    my ($l, $t, $r, $b) = @ARGV;
    my @s = map { $_->[6] } results();
    my $n = @s; my $sum = 0; $sum += $_ for @s; my $mean = $sum / $n;
    my $sq = 0; $sq += ($_ - $mean) ** 2 for @s; my $dev = sqrt($sq / $n);
    my $c = 10 * int($mean / 10); my $u = 10 * (1 - int($dev / -10));
    my ($w, $h) = ($r - $l, $b - $t); my $e = $h / 6.0;
    for my $i (0 .. $n - 1) {
      printf "%d %d\n", int(($i + 0.5) * $w / $n + 1 + $l), int(($h * 0.5 - ($s[$i] - $c) / $u * $e) + $t);
    }' "$@"
}

# e2e_document <file> <ASCII-free title> [results on standard input, at most three]: a document
# with a one-line body.
e2e_document() {
  perl -e "$e2e_history_perl"'
    use utf8;
    my ($file, $title) = @ARGV;
    utf8::decode($title);
    my @r = results();
    open my $f, ">:raw", $file or die;
    print $f utf16("MRBO", 8), utf16($title, 200);
    print $f record($_) for @r;
    print $f "\0" x (48 * (3 - @r));
    print $f pack("VV", 1, 0), pack("v*", 0x3042, 0, 0x3042, 0);
    close $f;' "$@"
}

# e2e_dialog_shot <caption> <name>: screenshots the dialog's client area; afterwards e2e_pixel
# reads it and E2E_GRAPH holds "left top right bottom" of the graph area in client pixels.
e2e_dialog_shot() {
  local x y w h left top right bottom
  read -r x y w h left top right bottom < <(e2e_probe area "$1")
  [ -n "${bottom:-}" ] || return 1
  E2E_GRAPH="$left $top $right $bottom"
  local saved="$E2E_X $E2E_Y $E2E_W $E2E_H"
  E2E_X=$x E2E_Y=$y E2E_W=$w E2E_H=$h
  e2e_shot "$2"
  read -r E2E_X E2E_Y E2E_W E2E_H <<<"$saved"
  E2E_SHOT_W=$w
}

# e2e_dialog_pixel <x> <y>: "r g b" of a pixel of the last dialog screenshot.
e2e_dialog_pixel() {
  od -An -tu1 -v -j $(((($2) * E2E_SHOT_W + ($1)) * 3)) -N3 "$E2E_SHOT" | awk '{print $1, $2, $3}'
}

# e2e_count_colour <left> <top> <right> <bottom> <"r g b">: pixels of that colour in the
# rectangle (right and bottom exclusive) of the last dialog screenshot.
e2e_count_colour() {
  e2e_shot_rows "$2" "$4" "$E2E_SHOT_W" | awk -v l="$1" -v r="$3" -v c="$5" '
    BEGIN { split(c, k, " ") }
    {
      for (x = l; x < r; x++)
        if ($(x * 3 + 1) == k[1] && $(x * 3 + 2) == k[2] && $(x * 3 + 3) == k[3]) n++
    }
    END { print n + 0 }'
}

# e2e_count_dark <left> <top> <right> <bottom>: text pixels (dark) in the rectangle.
e2e_count_dark() {
  e2e_shot_rows "$2" "$4" "$E2E_SHOT_W" | awk -v l="$1" -v r="$3" '
    {
      for (x = l; x < r; x++) if ($(x * 3 + 1) + $(x * 3 + 2) + $(x * 3 + 3) < 200) n++
    }
    END { print n + 0 }'
}

# e2e_click_close_box <caption>: clicks the close box of the dialog's caption bar, as a user does
# (Wine's combo box swallows Alt+F4 while it has the focus): the window manager's, at the right
# end of its title bar, or without one Wine's own.
e2e_click_close_box() {
  local xid x y width extents left right top bottom
  xid=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$xid" ] || return 1
  # xwininfo, since xdotool counts the frame twice in a managed window's position.
  read -r x y width < <(xwininfo -id "$xid" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } END { print x, y, w }')
  extents=$(xprop -id "$xid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  if [ -n "$extents" ]; then
    IFS=, read -r left right top bottom <<<"$extents"
    xdotool mousemove $((x + width + right - 10)) $((y - top / 2)) click 1
  else
    xdotool mousemove $((x + width - 13)) $((y + 11)) click 1
  fi
}

# e2e_record_bytes <file> <offset> <length>: the bytes as decimal numbers on one line.
e2e_record_bytes() { od -An -tu1 -v -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //;s/ $//'; }
