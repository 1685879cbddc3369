// Built twice by CTest: as it stands it compiles; with -DREFERENCE_PARAMETER it must not, since
// a sequence that takes a const reference keeps it past its first wait.
#include <string>

#include "platform/behaviour.h"

struct Probe : platform::Behaviour {
#ifdef REFERENCE_PARAMETER
  platform::Sequence show(const std::string& text) {
#else
  platform::Sequence show(std::string text) {
#endif
    co_await platform::wait(1);
    (void)text.size();
  }
};

int main() {
  Probe p;
  (void)p.show("hello");
}
