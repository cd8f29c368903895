/* The floor for the benchmark: the same correction with nothing but the work
 * itself. Reads in large blocks, finds line ends with memchr, and writes every
 * output line with one write(2) of the line and its CR LF. No reports, no
 * limits, no Ctrl-Z: a yardstick, not a tool.
 *
 * The rules are the tool's: the first line declares RINEX 2, 3 or 4. RINEX 2
 * drops a four-line record whose first line has seconds that are not zero;
 * RINEX 3 drops a record (a line that does not begin with a blank, and the
 * lines after it that do) that begins with a GLONASS epoch line whose seconds
 * are not zero; RINEX 4 drops a frame ("> EPH Rnn FDMA" up to the next ">")
 * whose line after the first is such an epoch line, so that first line waits
 * for the next one. A file of another kind is refused (exit status 1).
 *
 *   minfilter IN OUT
 */
#include <fcntl.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char in[1 << 16];
static char lines[2][1 << 16];
static char *line = lines[0], *held = lines[1];

static int white(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

static int dropped_first_line(const char *l, size_t n) {
  if (n < 21 || !white(l[2]) || !white(l[5]) || !white(l[8]) || !white(l[11]) ||
      !white(l[14]) || !white(l[17]) || l[20] != '.')
    return 0;
  return fabsf((float)strtod(l + 17, NULL)) > 0.1;
}

/* A GLONASS epoch line whose seconds (offsets 21-22) are not zero. */
static int off_minute_epoch(const char *l, size_t n) {
  if (n < 23 || l[0] != 'R' || l[3] != ' ' || l[8] != ' ' || l[11] != ' ' || l[14] != ' ' ||
      l[17] != ' ' || l[20] != ' ')
    return 0;
  const char *s = l + 21, *e = l + 23;
  while (s < e && *s == ' ') ++s;
  for (; s < e && *s >= '0' && *s <= '9'; ++s)
    if (*s != '0') return 1;
  return 0;
}

/* 2, 3 or 4; 0 for a file of another kind. */
static int declared(const char *l, size_t n) {
  if (strstr(l, "CRINEX VERS   / TYPE")) return 0;
  if (!strstr(l, "RINEX VERSION / TYPE")) return 2;
  int i = 0, whole = 0, digits = 0, point = 0;
  while (i < 9 && l[i] == ' ') ++i;
  for (; i < 9; ++i) {
    if (l[i] == '.' && !point) point = 1;
    else if (l[i] >= '0' && l[i] <= '9') {
      digits = 1;
      if (!point && whole < 100) whole = whole * 10 + (l[i] - '0');
    } else {
      digits = 0;
      break;
    }
  }
  const char type = n > 20 ? l[20] : ' ', system = n > 40 ? l[40] : ' ';
  if (!digits || whole < 3) return type == ' ' || type == 'G' ? 2 : 0;
  return whole <= 4 && type == 'N' && (system == 'R' || system == 'M') ? whole : 0;
}

static int version = 0, header = 1, skip = 0, dropping = 0;
static size_t held_len = 0;

static int put(int fo, char *l, size_t len) {
  l[len] = '\r';
  l[len + 1] = '\n';
  return write(fo, l, len + 2) == (ssize_t)(len + 2);
}

/* One whole line of `len` bytes in `line`, with room for two more. */
static int handle(int fo, size_t len) {
  if (len > 0 && line[len - 1] == '\r') --len;
  line[len] = '\0';
  if (header) {
    if (!version && !(version = declared(line, len))) exit(1);
    if (strstr(line, "END OF HEADER")) header = 0;
    return put(fo, line, len);
  }
  if (version == 2) {
    if (skip > 0) {
      --skip;
      return 1;
    }
    if (dropped_first_line(line, len)) {
      skip = 3;
      return 1;
    }
  } else if (version == 3) {
    if (line[0] != ' ') dropping = off_minute_epoch(line, len);
  } else {
    if (held_len) {
      dropping = off_minute_epoch(line, len);
      if (!dropping && !put(fo, held, held_len - 1)) return 0;
      held_len = 0;
      if (dropping) return 1;
    }
    if (line[0] == '>') {
      dropping = 0;
      if (len >= 14 && !memcmp(line, "> EPH R", 7) && !memcmp(line + 10, "FDMA", 4)) {
        char *t = held;
        held = line;
        line = t;
        held_len = len + 1;
        return 1;
      }
    }
  }
  return dropping || put(fo, line, len);
}

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  int fi = open(argv[1], O_RDONLY), fo = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fi < 0 || fo < 0) return 1;
  size_t len = 0;
  ssize_t got;
  while ((got = read(fi, in, sizeof in)) > 0) {
    const char *p = in, *end = in + got;
    while (p < end) {
      const char *lf = memchr(p, '\n', (size_t)(end - p));
      const size_t n = (size_t)((lf ? lf : end) - p);
      if (len + n + 2 > sizeof lines[0]) return 1;
      memcpy(line + len, p, n);
      len += n;
      if (!lf) break;
      if (!handle(fo, len)) return 1;
      len = 0;
      p = lf + 1;
    }
  }
  if (len > 0 && !handle(fo, len)) return 1;
  if (held_len && !put(fo, held, held_len - 1)) return 1;
  return close(fo) == 0 ? 0 : 1;
}
