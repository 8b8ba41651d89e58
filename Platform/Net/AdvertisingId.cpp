/*
 * Queues callbacks and answers them together in the next input phase, with one UUID shaped from
 * the device's unique identifier.
 */
#include "Net/AdvertisingId.h"

#include <utility>

#include "Engine/Runtime/SystemInfo.h"
#include "Engine/Runtime/Trace.h"

namespace engine {

namespace {

// The 32 hexadecimal digits in the 8-4-4-4-12 form, with the version and variant digits of a random UUID.
std::string AsUuid(std::string digits) {
    digits.resize(32, '0');
    digits[12] = '4';
    // Keeps the digit's low two bits: 'e' is 14, 14 & 3 is 2, which gives 'a'.
    digits[16] = "89ab"[(digits[16] >= 'a' ? digits[16] - 'a' + 10 : digits[16] - '0') & 3];
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" +
           digits.substr(16, 4) + "-" + digits.substr(20);
}

}  // namespace

void AdvertisingId::RequestAdvertisingIdentifierAsync(Answer answer) {
    if (!answer || !World::exists()) return;
    World::current().System<AdvertisingId>().waiting_.push_back(std::move(answer));
}

void AdvertisingId::Input() {
    if (waiting_.empty()) return;
    const std::string id = AsUuid(SystemInfo::deviceUniqueIdentifier());
    Trace::Line("device", "advertising id answered");
    // The list is emptied before the calls, so an answer that asks again waits for the next Input
    // instead of changing the vector being walked.
    for (auto& answer : std::exchange(waiting_, {})) answer(id, true, "");
}

}  // namespace engine
