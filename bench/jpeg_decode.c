/* Times the launcher's banner decode alone: libjpeg scaled to 1/8, RGB rows
 * read one at a time, as src/pictures/Jpeg.cpp does; the file is read into
 * memory beforehand, so that only the decode is timed.
 * Built against the launcher's libjpeg and run under Wine by bench/banner.sh,
 * so that the library's build can be compared with djpeg's floor without the
 * window around it. Prints the wall time of each round in ms, then the CPU
 * time of one round. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
#include <jpeglib.h>

/* CPU time of this thread: on a busy machine the wall clock measures the
 * other programs too. */
static double cpu_ms(void) {
  FILETIME c, e, k, u;
  GetThreadTimes(GetCurrentThread(), &c, &e, &k, &u);
  return (double)(((unsigned long long)u.dwHighDateTime << 32 | u.dwLowDateTime) +
                  ((unsigned long long)k.dwHighDateTime << 32 | k.dwLowDateTime)) / 1e4;
}

static double now_ms(void) {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return (double)c.QuadPart * 1000.0 / (double)f.QuadPart;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: jpeg_decode FILE [ROUNDS]\n");
    return 2;
  }
  int rounds = argc > 2 ? atoi(argv[2]) : 5;
  FILE* f = fopen(argv[1], "rb");
  if (!f) return 1;
  fseek(f, 0, SEEK_END);
  long size = ftell(f);
  fseek(f, 0, SEEK_SET);
  unsigned char* data = malloc(size);
  if (!data || fread(data, 1, size, f) != (size_t)size) return 1;
  fclose(f);
  double cpu0 = cpu_ms();
  for (int r = 0; r < rounds; ++r) {
    struct jpeg_decompress_struct cinfo;
    struct jpeg_error_mgr err;
    double t0 = now_ms();
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, (unsigned long)size);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)((j_common_ptr)&cinfo, JPOOL_IMAGE,
                                                cinfo.output_width * cinfo.output_components, 1);
    unsigned long sum = 0;
    while (cinfo.output_scanline < cinfo.output_height) {
      jpeg_read_scanlines(&cinfo, row, 1);
      sum += row[0][0];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    printf("%.1f %lu\n", now_ms() - t0, sum);
  }
  printf("cpu %.1f\n", (cpu_ms() - cpu0) / rounds);
  return 0;
}
