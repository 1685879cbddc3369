#include "app/frontend/texture_memory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace featherlight {

bool warmTextureMemory(size_t bytes) {
#if defined(__GLIBC__)
  // Blocks up to 64 MB from the heap (a mapped block goes back to the system when freed, so
  // every texture would start cold), and the heap's free top kept up to 512 MB. A sanitizer's
  // allocator takes no such advice (mallopt gives 0).
  if (mallopt(M_MMAP_THRESHOLD, 64 << 20) != 1 || mallopt(M_TRIM_THRESHOLD, 512 << 20) != 1) return false;
  auto* p = static_cast<volatile char*>(std::malloc(bytes));
  if (!p) return false;
  const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  for (size_t i = 0; i < bytes; i += page) p[i] = 0;
  std::free(const_cast<char*>(p));
  return true;
#else
  (void)bytes;
  return false;
#endif
}

}  // namespace featherlight
