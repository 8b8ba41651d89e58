// libFuzzer harness: any bytes read as a preference change log, and the same bytes framed as one
// record's changes (past the checksum, which random bytes almost never pass), give records and at
// most one torn or damaged end; the records read back, encoded again, read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Engine/Store/PrefsChangeLog.h"

namespace {

using engine::PrefsChangeLog;

void CheckRoundTrip(std::string_view bytes) {
    const PrefsChangeLog::Contents contents = PrefsChangeLog::Parse(bytes);
    if (contents.end != PrefsChangeLog::Contents::End::Clean && contents.problemOffset > bytes.size())
        std::abort();
    std::string encoded;
    for (const PrefsChangeLog::Record& record : contents.records) {
        encoded += PrefsChangeLog::Encode(record.sequence, record.changes);
    }
    const PrefsChangeLog::Contents again = PrefsChangeLog::Parse(encoded);
    if (again.end != PrefsChangeLog::Contents::End::Clean || again.records != contents.records) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes);
    CheckRoundTrip(PrefsChangeLog::Frame(1, bytes));
    return 0;
}
