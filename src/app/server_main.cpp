/*
 * Runs the development backend as a program of its own until it is interrupted or told to
 * terminate. The main thread blocks those two signals, reads the settings, starts the server and
 * prints its address, then sleeps until a signal comes. Warnings go to standard error, so standard
 * output carries just the address.
 */
#include <csignal>

#include "app/command_line.h"
#include "platform/io/digest.h"
#include "platform/io/settings_file.h"
#include "server/dev_server.h"

int main(int argc, char** argv) {
    using namespace snug;
    CLI::App commandLine("The development backend, for several players. Prints its ApiUrl.",
                         "snuggery-server");
    std::string data;
    std::string settings;
    std::string host = DevServer::kLoopback;
    int port = 0;
    commandLine.add_option("--data", data, "Where it keeps its data")->type_name("DIR")->required();
    commandLine.add_option("--settings", settings, "JSON that overrides the game's settings")
        ->type_name("FILE");
    commandLine.add_option("--port", port, "The port to listen on; a free one by default")
        ->check(CLI::Range(0, 65535));
    commandLine.add_option("--host", host, "The address to listen on")->capture_default_str();

    return RunProgram(commandLine, argc, argv, [&] {
        // Blocked before the server's threads start, so that only the wait below takes them.
        sigset_t endings;
        sigemptyset(&endings);
        sigaddset(&endings, SIGINT);
        sigaddset(&endings, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &endings, nullptr);

        const ServerSettings read = ServerSettings::Read(ReadSettings(settings));
        if (!read.AdminAccessToken.empty() && IsWeakSecret(read.AdminAccessToken)) {
            std::fputs(
                "snuggery-server: warning: AdminAccessToken is weak; make one with "
                "`openssl rand -hex 16`\n",
                stderr);
        }
        // Lives until the lambda returns, so the server is taken down after the wait below has
        // ended.
        const DevServer server(data, read, port, host);
        if (!server.ReachableOn().empty()) {
            std::fprintf(stderr,
                         "snuggery-server: listening on %s, which other machines can reach: it "
                         "is for a network that you trust\n",
                         server.ReachableOn().c_str());
        }
        std::puts(server.ApiUrl().c_str());
        // Into a pipe the line would otherwise stay in the buffer, as the main thread now sleeps,
        // and whoever started the server would wait for the address.
        std::fflush(stdout);
        int received = 0;
        // Gives 0 once a signal is taken, which makes an ordinary ending a success.
        return sigwait(&endings, &received);
    });
}
