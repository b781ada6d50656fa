/*
 * Packs a folder of tables into the one configuration file below the content folder. It gives 0
 * when done, 1 when packing or writing fails and 2 for wrong arguments.
 */
#include <cstdio>
#include <string_view>

#include "game/tables/table_sources.h"
#include "platform/io/files.h"

namespace {

constexpr const char* kUsage =
    "Usage: snuggery-pack TABLES CONTENT\n"
    "Packs the tables in the folder TABLES into the configuration holder below CONTENT.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs("snuggery-pack: expected the folders TABLES and CONTENT\n", stderr);
        return 2;
    }
    try {
        // Packed in full before anything is written, so tables that fail to pack leave the earlier
        // file alone.
        const snug::GameConfigurationHolder holder = snug::PackTables(argv[1]);
        snug::WriteWholeFile(snug::GameConfigurationHolder::FileIn(argv[2]), holder.ToJson());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "snuggery-pack: %s\n", error.what());
        return 1;
    }
}
