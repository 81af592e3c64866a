/* xwait: starts a program and reports, from the moment before it is started,
 * when its window is first mapped and when a given screen pixel first shows
 * a given colour (the first painted frame). Polls the X server every 5 ms
 * with Xlib, which costs a fraction of a millisecond, so the grain of the
 * measurement is the poll interval and not the cost of a poll.
 *
 *   xwait TITLE X Y RRGGBB TIMEOUT_MS PROGRAM [ARGS...]
 *
 * Prints "MAPPED_MS PAINTED_MS" and then ends the program (SIGTERM); with
 * XWAIT_LINGER_MS set, that many milliseconds after the first frame, so that
 * something else can still watch the program. Exit code 1 when either did not
 * happen within TIMEOUT_MS.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* A viewable window whose name is TITLE, anywhere under w. */
static int mapped_with_title(Display* d, Window w, const char* title) {
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) {
    int same = strcmp(name, title) == 0;
    XFree(name);
    if (same) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return 1;
    }
  }
  Window root, parent, *kids = NULL;
  unsigned n = 0;
  int found = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = mapped_with_title(d, kids[i], title);
    if (kids) XFree(kids);
  }
  return found;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: xwait TITLE X Y RRGGBB TIMEOUT_MS PROGRAM [ARGS...]\n");
    return 2;
  }
  const char* title = argv[1];
  int x = atoi(argv[2]), y = atoi(argv[3]);
  unsigned long want = strtoul(argv[4], NULL, 16);
  double timeout = atof(argv[5]);
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "xwait: no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  Window root = DefaultRootWindow(d);

  double start = now_ms();
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[6], argv + 6);
    _exit(127);
  }
  double mapped = -1, painted = -1;
  while (now_ms() - start < timeout) {
    if (mapped < 0 && mapped_with_title(d, root, title)) mapped = now_ms() - start;
    if (mapped >= 0) {
      XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
      if (img) {
        unsigned long p = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        if ((p & 0xFFFFFF) == want) {
          painted = now_ms() - start;
          break;
        }
      }
    }
    usleep(5000);
  }
  const char* linger = getenv("XWAIT_LINGER_MS");
  if (painted >= 0 && linger) usleep((useconds_t)(atof(linger) * 1000));
  kill(child, SIGTERM);
  waitpid(child, NULL, 0);
  XCloseDisplay(d);
  if (mapped < 0 || painted < 0) return 1;
  printf("%.0f %.0f\n", mapped, painted);
  return 0;
}
