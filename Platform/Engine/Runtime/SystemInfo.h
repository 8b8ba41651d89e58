#pragma once

#include <string>

namespace engine {

// Facts about the device, read from the operating system each time they are asked for.
class SystemInfo {
public:
    SystemInfo() = delete;

    // 32 lower-case hexadecimal digits, made up once per data folder and kept in <data folder>/device-id,
    // so that it stays the same from run to run; a damaged file is replaced with a new identifier.
    static std::string deviceUniqueIdentifier();
    // The machine's product name, or "Desktop" when the firmware gives none.
    static std::string deviceModel();
    // Kernel name, release and machine, as in "Linux 6.1.0-18-amd64 x86_64".
    static std::string operatingSystem();
    // Installed memory in megabytes; 0 when it cannot be read.
    static int systemMemorySize();
    static int processorCount();
    // The processor's clock in MHz, rounded; 0 when the system does not give it.
    static int processorFrequency();
    // The processor's model name, or the machine type when the system does not give one.
    static std::string processorType();
};

}  // namespace engine
