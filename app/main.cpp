#include <cstdio>

int main() {
    std::puts("Horalux: the clock window is not built yet; this build only checks the libraries.");
    return 0;
}
