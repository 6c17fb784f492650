#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: assetgen <data directory> [font file]\n");
        return 2;
    }
    return 0;
}
