# Helpers for the replay scenarios: the keystroke logs in Runs read byte by byte after the format
# the README describes. Sourced after harness.sh.

# e2e_run_log_summary <file>: "lines keys misses start late paused" of a log ("start" when its
# first key comes within 0.1 s of the run's start, "late" when its last key is after its first,
# "paused" when two keys lie 2 s or more apart), or "bad" when its
# magic, version, length or checksum is wrong.
e2e_run_log_summary() {
  perl -e '
    use integer;
    sub fnv {
      my $b = $_[0]; $b .= "\0" x ((4 - length($b) % 4) % 4);
      my $h = 2166136261;
      for my $w (unpack "V*", $b) { $h = (($h ^ $w) * 16777619) & 0xFFFFFFFF; }
      return $h;
    }
    open my $f, "<:raw", $ARGV[0] or do { print "bad\n"; exit };
    local $/; my $b = <$f>;
    if (length $b < 40 || substr($b, 0, 4) ne "MRBL") { print "bad\n"; exit }
    my ($version, $header) = unpack "v v", substr($b, 4, 4);
    my ($lines, $keys, $name, $sum) = unpack "V4", substr($b, 24, 16);
    if ($version != 1 || $header != 40 || fnv(substr($b, 40)) != $sum) { print "bad\n"; exit }
    my $at = 40 + 2 * $name;
    for (1 .. $lines) { my ($d, $r) = unpack "V V", substr($b, $at, 8); $at += 8 + 2 * ($d + $r); }
    if ($at + 8 * $keys != length $b) { print "bad\n"; exit }
    my ($misses, $first, $last, $gap, $previous) = (0, undef, 0, 0, 0);
    for (1 .. $keys) {
      my ($ms, $key, $flags) = unpack "V v v", substr($b, $at, 8); $at += 8;
      $misses++ unless $flags & 1;
      $first //= $ms; $gap = $ms - $previous if $ms - $previous > $gap;
      $previous = $last = $ms;
    }
    print "$lines $keys $misses ", ($first < 100 ? "start" : $first), " ",
      ($last > 0 ? "late" : "zero"), " ",
      ($gap >= 2000 ? "paused" : "no pause of 2 s"), "\n";
  ' "$1"
}

# e2e_slot_log_name <Record.bin> <slot>: the log file name that the slot's time gives.
e2e_slot_log_name() {
  perl -e '
    open my $f, "<:raw", $ARGV[0] or die; local $/; my $b = <$f>;
    my @t = unpack "v8", substr($b, 208 + 48 * $ARGV[1], 16);
    printf "%04d%02d%02d-%02d%02d%02d-%03d.run\n", @t[0, 1, 3, 4, 5, 6, 7];' "$1" "$2"
}
