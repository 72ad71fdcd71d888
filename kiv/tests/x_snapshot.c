/* Writes the screen of the display as a PPM image and says how many colours it holds; exits 1
 * when the screen holds fewer than three colours (a blank screen).
 *   x_snapshot OUTPUT.ppm */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

/* Grabs the root window as one image, then in a single pass writes each pixel as three bytes and
   collects the distinct pixel values. Shift and Channel scale the bits under a colour mask to the
   range 0 to 255, so the depth of the screen does not matter. The exit status is 2 when the
   picture could not be taken or written, and otherwise tells whether enough colours were seen. */
static int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++shift;
    return shift;
}

static unsigned Channel(unsigned long pixel, unsigned long mask) {
    /* For the mask 0xF800 the shift is 11 and top is 31, so a field of 16 gives 16 * 255 / 31 =
       131. */
    const unsigned long value = (pixel & mask) >> Shift(mask), top = mask >> Shift(mask);
    /* An empty mask gives top 0, which must not be divided by. */
    return top ? (unsigned)(value * 255 / top) : 0;
}

int main(int argc, char **argv) {
    Display *display;
    XWindowAttributes attributes;
    XImage *image;
    FILE *out;
    unsigned long seen[64];
    int colours = 0, x, y, k;
    if (argc != 2) {
        fprintf(stderr, "usage: x_snapshot OUTPUT.ppm\n");
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x_snapshot: no display\n");
        return 2;
    }
    XGetWindowAttributes(display, DefaultRootWindow(display), &attributes);
    image = XGetImage(display, DefaultRootWindow(display), 0, 0, (unsigned)attributes.width,
                      (unsigned)attributes.height, AllPlanes, ZPixmap);
    /* Only a true-colour pixel carries its colour in the bits under the masks. */
    if (!image || attributes.visual->class != TrueColor) {
        fprintf(stderr, "x_snapshot: cannot read a true-colour screen\n");
        return 2;
    }
    out = fopen(argv[1], "wb");
    if (!out) {
        perror(argv[1]);
        return 2;
    }
    fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    for (y = 0; y < attributes.height; ++y)
        for (x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            putc((int)Channel(pixel, image->red_mask), out);
            putc((int)Channel(pixel, image->green_mask), out);
            putc((int)Channel(pixel, image->blue_mask), out);
            for (k = 0; k < colours && seen[k] != pixel; ++k) {
            }
            /* Counting stops at 64, the size of seen, and the report then says "or more". */
            if (k == colours && colours < 64) seen[colours++] = pixel;
        }
    /* Buffered bytes may be written only at the close, so a full disk can first show here. */
    if (fclose(out) != 0) {
        perror(argv[1]);
        return 2;
    }
    printf("x_snapshot: %dx%d, %d%s colours\n", attributes.width, attributes.height, colours,
           colours == 64 ? " or more" : "");
    XDestroyImage(image);
    XCloseDisplay(display);
    return colours >= 3 ? 0 : 1;
}
