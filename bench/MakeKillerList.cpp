// Writes a killer list for bench/run.sh: glossmill_killer_list KIND COUNT > file, one
// entry per LF line. KIND: killer, killer-ties, sorted-reversed, organ-pipe.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/KillerLists.h"

namespace {

struct KindName {
    const char* name;
    KillerKind kind;
};
const KindName kKinds[] = {
    {"killer", KillerKind::Killer},
    {"killer-ties", KillerKind::KillerTies},
    {"sorted-reversed", KillerKind::SortedReversed},
    {"organ-pipe", KillerKind::OrganPipe},
};

}  // namespace

int main(int argc, char** argv) {
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds) {
        if (argc == 3 && std::strcmp(argv[1], k.name) == 0) kind = &k;
    }
    char* end = nullptr;
    const unsigned long long count = argc == 3 ? std::strtoull(argv[2], &end, 10) : 0;
    if (!kind || !end || *end != '\0' || count == 0) {
        std::fprintf(stderr, "usage: glossmill_killer_list killer|killer-ties|sorted-reversed|organ-pipe COUNT\n");
        return 2;
    }
    std::string buffer;
    ForEachKillerEntry(kind->kind, count, [&](std::string_view entry) {
        (buffer += entry) += '\n';
        if (buffer.size() >= (1 << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), stdout);
            buffer.clear();
        }
    });
    std::fwrite(buffer.data(), 1, buffer.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
