# Helpers for the weak-key scenarios: WeakKeys.bin written and read byte by byte after the format
# the README describes, and the places of the keys of the dialog's keyboard. Sourced after
# history.sh.

e2e_weak_keys_perl='
  use utf8;
  binmode STDIN, ":encoding(UTF-8)";
  sub code { my ($c) = @_; return $c eq "space" ? 32 : $c eq "other" ? 0xFFFD : ord $c; }
  sub bucket {
    my ($ms) = @_;
    return int($ms / 20) if $ms < 600;
    return 30 + int(($ms - 600) / 50) if $ms < 1500;
    return $ms < 2000 ? 48 : 49;
  }
  sub fnv { my $h = 2166136261; for my $b (unpack "C*", $_[0]) { $h = (($h ^ $b) * 16777619) % 4294967296; } return $h; }
'

# e2e_weak_keys_file <file>: a WeakKeys.bin from lines on standard input, characters in UTF-8
# ("space" for the space, "other" for a key outside the letters):
#   letter <char> <keys> <ms>          every accepted key of the letter timed at ms
#   kana <char> <keys> <misses>
#   confusion <expected> <typed> <n>   n misses of the expected letter; a letter's misses are
#                                      the sum of its confusions
e2e_weak_keys_file() {
  perl -e "$e2e_weak_keys_perl"'
    my (%keys, %ms, %misses, %kana, %conf);
    while (<STDIN>) {
      my @f = split " ";
      next unless @f;
      if ($f[0] eq "letter") { $keys{code($f[1])} = $f[2]; $ms{code($f[1])} = $f[3]; }
      elsif ($f[0] eq "kana") { $kana{code($f[1])} = [$f[2], $f[3]]; }
      elsif ($f[0] eq "confusion") {
        my ($e, $t) = (code($f[1]), code($f[2]));
        $conf{$e}{$t} = $f[3];
        $misses{$e} += $f[3];
      }
    }
    my $body = "";
    for my $c (32 .. 126) {
      my $k = $keys{$c} // 0; my $m = $misses{$c} // 0; my $timed = $k - $m;
      my @b = (0) x 50;
      $b[bucket($ms{$c})] = $timed if $timed > 0;
      $body .= pack("V3 Q< V50", $k, $m, $timed, $timed * ($ms{$c} // 0), @b);
    }
    my @kana = sort { $a <=> $b } keys %kana;
    $body .= pack("v v V V", $_, 0, @{$kana{$_}}) for @kana;
    my $n = 0;
    for my $e (sort { $a <=> $b } keys %conf) {
      my $index = sub { $_[0] == 0xFFFD ? 95 : $_[0] - 32 };
      for my $t (sort { $index->($a) <=> $index->($b) } keys %{$conf{$e}}) {
        $body .= pack("v v V", $e, $t, $conf{$e}{$t});
        $n++;
      }
    }
    open my $f, ">:raw", $ARGV[0] or die;
    print $f "MRBK", pack("v4 V3", 1, 24, 95, 50, scalar @kana, $n, fnv($body)), $body;
    close $f;' "$1"
}

# e2e_weak_letter <file> <char>: "keys misses timed" of a letter in a WeakKeys.bin, or "bad".
e2e_weak_letter() {
  perl -e "$e2e_weak_keys_perl"'
    my ($file, $c) = @ARGV;
    utf8::decode($c);
    open my $f, "<:raw", $file or do { print "bad\n"; exit };
    local $/; my $bytes = <$f>;
    if (length $bytes < 24 || substr($bytes, 0, 4) ne "MRBK" ||
        fnv(substr($bytes, 24)) != unpack("V", substr($bytes, 20, 4))) { print "bad\n"; exit }
    my @l = unpack("V3", substr($bytes, 24 + (code($c) - 32) * 220, 12));
    print "@l\n";' "$1" "$2"
}

# e2e_weak_key_box <left> <top> <right> <bottom> <row> <quarters> [<width in keys>]: the box of
# a key of the keyboard drawn in that area, "left top right bottom": 13 keys across, five rows of
# keys and one of the legend down, each row indented by some quarters of a key.
e2e_weak_key_box() {
  awk -v l="$1" -v t="$2" -v r="$3" -v b="$4" -v row="$5" -v q="$6" -v w="${7:-1}" 'BEGIN {
    width = r - l; height = b - t
    px = int(width / 13); py = int(height / 6)
    left = l + int((width - 13 * px) / 2) + int(q * px / 4)
    top = t + row * py
    print left + 1, top + 1, left + w * px - 1, top + py - 1
  }'
}
