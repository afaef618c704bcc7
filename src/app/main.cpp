#include <cstdio>

int main() {
  std::puts("Tangle Span");
  return 0;
}
