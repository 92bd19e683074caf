#include <cstdio>

int main() {
  std::puts("velkoro " VELKORO_VERSION);
  return 0;
}
