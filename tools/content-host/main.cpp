// content-host: serves a folder over HTTP on 127.0.0.1 for local play and tests.
#include <CLI/CLI.hpp>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/content-host/StaticServer.h"

namespace {

// Writes beside the target and renames, so a reader never sees half a port.
bool WritePortFile(const std::string& path, int port) {
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << port << "\n";
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"content-host: a static HTTP server on 127.0.0.1"};
    std::string root;
    int port = 0;
    std::string portFile;
    app.add_option("--root", root, "Folder to serve")->required()->check(CLI::ExistingDirectory);
    app.add_option("--port", port, "Port (0: pick a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--port-file", portFile, "Write the chosen port to this file");
    CLI11_PARSE(app, argc, argv);

    // Signals are taken by sigwait below, never by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    contenthost::StaticServer server(root, [](const std::string& line) { std::cout << line << std::endl; });
    if (!server.Start(port)) {
        std::cerr << "content-host: can't listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "listening on " << server.BaseUrl() << std::endl;
    if (!portFile.empty() && !WritePortFile(portFile, server.Port())) {
        std::cerr << "content-host: can't write " << portFile << "\n";
        return 1;
    }
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
    return 0;
}
