// The resource builder's entry point (filled by the resource builder).
#include <cstdio>
int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (FILE* f = std::fopen(argv[i + 1], "wb")) std::fclose(f);
    }
    return 0;
}
