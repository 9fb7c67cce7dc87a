#include "engine/WordPlaces.h"

#include <algorithm>

#include "engine/LineScan.h"
#include "engine/Parallel.h"
#include "engine/WordScan.h"

void ExtractWordPlacesTo(std::string_view code, int allowNumbers, const EngineContext& context,
                         LineBreak lineBreak,
                         FunctionRef<void(const WordPlace* places, std::size_t count)> sink) {
    const unsigned workers = std::max(context.threads, 1u);
    const std::size_t minChunk = std::max<std::size_t>(context.sizes.chunkBytes, 1);
    const std::size_t chunk = std::clamp<std::size_t>(code.size() / (workers * 4) + 1, minChunk, 2 * minChunk);
    const std::vector<std::size_t> bounds = CutAtLines(code, lineBreak, chunk);
    const std::size_t chunks = bounds.size() - 1;
    // A batch of chunks is scanned on the threads, then handed over in order: the
    // places of a whole large text (16 bytes a word) are never held at once.
    const std::size_t batch = workers == 1 ? 1 : 2 * std::size_t{workers};
    std::vector<WordPlaceChunk> pieces(std::min(batch, chunks));
    for (std::size_t first = 0; first < chunks; first += batch) {
        const std::size_t count = std::min(batch, chunks - first);
        auto scan = [&](std::size_t k) {
            ScanWordPlaces(code, bounds[first + k], bounds[first + k + 1], allowNumbers,
                           context.caseMap, lineBreak, pieces[k]);
        };
        if (count == 1)
            scan(0);
        else
            ParallelFor(count, workers, scan);
        for (std::size_t k = 0; k < count; ++k) sink(pieces[k].places.get(), pieces[k].count);
    }
}

std::vector<WordPlace> ExtractWordPlaces(std::string_view code, int allowNumbers,
                                         const EngineContext& context, LineBreak lineBreak) {
    std::vector<WordPlace> places;
    ExtractWordPlacesTo(code, allowNumbers, context, lineBreak,
                        [&](const WordPlace* p, std::size_t n) { places.insert(places.end(), p, p + n); });
    return places;
}
