/*
 * Turns a command line into one call on AdminTool and prints the text that it returns. Parsing and
 * running are kept apart: AddCommands registers subcommands that only fill the arguments and store
 * a callable, and main runs that callable once the line has been checked and the settings read.
 * Results go to standard output, progress and warnings to standard error, and failures leave the
 * body as exceptions for RunProgram.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "admin/admin_tool.h"
#include "admin/configuration_files.h"
#include "app/command_line.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/io/settings_file.h"

namespace snug {
namespace {

// What the commands' arguments are read into.
struct Arguments {
    std::string userId;
    std::string file;
    std::string name;
    std::string type = "Image";
    // Shared by --overwrite, --test-user and --reset-items, which belong to different commands; at
    // most one command is accepted per line.
    bool isSet = false;
};

using Command = std::function<std::string(AdminTool&)>;

// The command that the line names ends up in `chosen`.
void AddCommands(CLI::App& line, Arguments& given, Command& chosen) {
    // CLI11 calls this callback while it parses, so it only stores the command. That leaves main
    // free to refuse a bad line before anything runs. The subcommand is returned so that options
    // can be chained to it.
    const auto add = [&](const char* name, const char* about, Command run) {
        return line.add_subcommand(name, about)->callback([&chosen, run] { chosen = run; });
    };
    const auto addForUser = [&](const char* name, const char* about, Command run) {
        CLI::App* command = add(name, about, std::move(run));
        command->add_option("ID", given.userId, "The user's id")->required();
        return command;
    };
    using enum BuildConfigurationStatus;

    add("publish", "Packs the tables and publishes them to every game",
        [](AdminTool& tool) { return tool.UploadConfiguration(Published); });
    add("upload-wip", "Packs the tables and uploads them as work in progress, which no game gets",
        [](AdminTool& tool) { return tool.UploadConfiguration(WIP); });
    add("current-build", "Prints the latest upload of the tables", &AdminTool::CurrentBuild);

    // Commands capture the arguments by reference and read them when they run, after parsing has
    // filled them in.
    CLI::App* material =
        add("upload-material", "Uploads a file and prints its address", [&](AdminTool& tool) {
            return tool.UploadMaterial(given.file, given.type, given.name, given.isSet);
        });
    // Names without dashes are positional and fill in the order they are added: "upload-material
    // cat.png cat" gives file "cat.png" and name "cat", with the type left at Image.
    material->add_option("FILE", given.file)->required();
    material->add_option("NAME", given.name, "Its unique name on the backend")->required();
    material->add_option("--type", given.type, "Text, Image, Audio or Video")
        ->capture_default_str();
    material->add_flag("--overwrite", given.isSet, "Replaces a material of that name");

    addForUser("get-user", "Prints a user",
               [&](AdminTool& tool) { return tool.GetUser(given.userId); });
    // This option takes a value instead of being a flag, so that false can be asked for as well.
    // It is required because leaving it out would otherwise pass for false.
    addForUser("update-user-profile", "Sets whether a user is a test user",
               [&](AdminTool& tool) { return tool.UpdateUserProfile(given.userId, given.isSet); })
        ->add_option("--test-user", given.isSet, "true or false")
        ->required();
    addForUser("update-user-data", "Replaces rows of a user",
               [&](AdminTool& tool) { return tool.UpdateUserData(given.userId, given.file); })
        ->add_option("FILE", given.file, "A user as get-user prints one")
        ->required();
    addForUser("delete-user", "Deletes a user and all that is theirs",
               [&](AdminTool& tool) { return tool.DeleteUser(given.userId); });

    add("translate", "Fills the tables' missing texts by machine translation",
        [&](AdminTool& tool) { return tool.Translate(given.isSet); })
        ->add_flag("--reset-items", given.isSet,
                   "Also replaces item names and descriptions, and minigame descriptions");
}

}  // namespace
}  // namespace snug

int main(int argc, char** argv) {
    using namespace snug;
    CLI::App line("Publishes and translates the game's tables, and looks after test users.",
                  "snuggery-admin");
    line.footer(
        "Secrets come from SNUGGERY_ADMIN_TOKEN and SNUGGERY_TRANSLATION_KEY, or the settings.\n"
        "AdminTimeOut is in seconds, a fraction dropped, from 1 to 86400; any other is refused.\n"
        "Any failure is one line on standard error and a non-zero exit status.");
    // No subcommand at all is let through here, so that the body below can report it in its own
    // words. Fallthrough lets the general options follow the command, as in "publish --content
    // DIR"; subcommands inherit it when they are created, so it has to be set before AddCommands.
    line.require_subcommand(0, 1)->fallthrough();
    std::string settings;
    // The values set here are the defaults, which stay when the option is not given.
    std::string tables = Resources::DefaultFolders().front() / "tables";
    std::string content = BuiltContentFolder();
    line.add_option("--settings", settings, "JSON that overrides the game's settings")
        ->type_name("FILE");
    line.add_option("--tables", tables, "The readable tables; content/tables by default")
        ->type_name("DIR");
    line.add_option("--content", content, "Where they are packed to; the built content by default")
        ->type_name("DIR");
    // The registered callbacks refer to both of these, so they must live until RunProgram returns.
    Arguments given;
    Command command;
    AddCommands(line, given, command);
    // Kept, so that a misspelt command is named rather than taken for a missing one.
    line.allow_extras();

    // Every failure ends in a line of the tool's own.
    if (!std::getenv("SNUGGERY_LOG")) {
        // The variable only has to exist: even an empty SNUGGERY_LOG keeps the log.
        Log::SetSink([](Log::Level, std::string_view) {});
    }
    return RunProgram(line, argc, argv, [&] {
        // Leftovers are looked at before the missing command: "publsh" alone is reported as no
        // such command, and "publish now" as an unexpected argument "now".
        if (const std::vector<std::string> rest = line.remaining(); !rest.empty()) {
            throw std::runtime_error(command ? "unexpected argument: " + rest[0]
                                             : "there is no command \"" + rest[0] + "\"");
        }
        if (!command) {
            throw std::runtime_error("a command is required: --help lists them");
        }
        const auto showProgress = [](const std::string& text) { fmt::print(stderr, "{}\n", text); };
        const auto warn = [](const std::string& text) {
            fmt::print(stderr, "snuggery-admin: warning: {}\n", text);
        };
        // Settings are read only now, so a mistake in the command is told before one in the
        // settings file.
        AdminTool tool({ReadSettings(settings), tables, content, showProgress, warn});
        // Printed text may still sit in the buffer, so the flush below is what shows whether it
        // could be written.
        fmt::print("{}\n", command(tool));
        // A result that never reached its reader is no success, although the command was one.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            throw std::runtime_error(
                fmt::format("the result could not be written: {}", std::strerror(errno)));
        }
        return 0;
    });
}
