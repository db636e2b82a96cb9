// Whether a file is a dBASE database at all, checked the way the dBASE libraries check
// a header before they trust it: a known version byte, field descriptors of 32 bytes
// ended by 0Dh within a header whose length the file states (the terminator, or for
// Visual FoxPro the terminator and its 263-byte backlink, after the descriptors), a
// record length of the deletion flag and the fields, field names of letters, digits
// and "_" ended by 00h, and known field types. Without it any file's bytes would
// become field names in the format file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dbase {

// What is wrong with the bytes from the start of a file: "VERSION", "CUT SHORT",
// "HEADER LENGTH", "RECORD LENGTH", "NO FIELDS", "FIELD NAME" or "FIELD TYPE";
// nullopt for a sound header. Records after the header are not looked at.
std::optional<std::string> dbf_header_fault(std::span<const std::uint8_t> bytes);

// The same for a file: "CAN'T READ" when it does not open.
std::optional<std::string> dbf_file_fault(std::string_view file_name);

}  // namespace dbase
