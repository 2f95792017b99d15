#include <cstdio>

int main() {
  std::puts("Provarium: work in progress");
  return 0;
}
