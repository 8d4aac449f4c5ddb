// relay_harness: a room of relay clients through the Python test relay, no battle. Prints one
// summary line per loss level.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "RelayScenario.h"

// Fills one ScenarioOptions from the command line, then runs a scenario for each loss value in
// turn, changing only o.loss between runs. The exit code is 0 when every run kept all its checks,
// 1 when one of them did not, and 2 when a relay peer failed to start.
int main(int argc, char** argv) {
    naval::relaytest::ScenarioOptions o;
    // One lossless run unless --loss is given; --loss 0,0.1,0.2 replaces the list and runs three
    // scenarios.
    std::vector<double> losses = {0};
    CLI::App app{"Relay clients in one room through the test relay"};
    app.add_option("--clients", o.clients, "facades in the room")->check(CLI::Range(1, 100));
    app.add_option("--loss", losses, "loss per direction, 0..1; several values run one scenario each")
        ->delimiter(',');
    app.add_option("--dup", o.dup, "duplication per direction, 0..1");
    app.add_option("--reorder", o.reorder, "share of datagrams held back so that later ones overtake");
    app.add_option("--delay", o.delayMs, "one-way delay in milliseconds");
    app.add_option("--frames", o.frames, "frames every client must receive")->check(CLI::Range(1, 1'000'000));
    app.add_option("--seed", o.seed, "seed of the relay's fault choices");
    app.add_option("--redundance", o.redundance, "copies of an input that carries events");
    app.add_flag("--ping-test", o.pingTest, "ping-test the candidate relays");
    app.add_option("--relays", o.relays, "candidate relays");
    app.add_option("--ping-delay", o.pingDelay, "echo delay in ms per relay, comma-separated");
    app.add_option("--ping-loss", o.pingLoss, "pings each relay drops, comma-separated");
    app.add_option("--timeout-ms", o.serverTimeoutMs, "silence after which a server counts as gone");
    app.add_option("--peer-arg", o.peerArgs,
                   "further option of the test relay (repeatable), e.g. --peer-arg=--stray");
    app.add_option("--poll-ms", o.pollMs, "how often each client looks for frames (its step)");
    app.add_flag("--verbose", o.verbose, "print the clients' log lines");
    // Returns from main by itself for --help or a bad option, so no scenario starts then.
    CLI11_PARSE(app, argc, argv);

    bool good = true;
    for (double loss : losses) {
        o.loss = loss;
        const auto r = naval::relaytest::RunScenario(o);
        // Without a peer the remaining loss levels are not tried.
        if (!r.started) {
            std::fprintf(stderr, "relay peer: %s\n", r.error.c_str());
            return 2;
        }
        std::printf("loss=%.2f %s\n", loss, r.Summary().c_str());
        // Flushed so that the summary comes out ahead of this run's stderr lines when stdout is a
        // pipe.
        std::fflush(stdout);
        if (!r.error.empty()) std::fprintf(stderr, "%s\n", r.error.c_str());
        for (size_t i = 0; i < r.clients.size(); ++i)
            if (!r.clients[i].problem.empty())
                std::fprintf(stderr, "client %zu: %s\n", i, r.clients[i].problem.c_str());
        // A failed run keeps `good` false for the rest, though later runs still print. A client
        // that stopped short counts as well, because a wrong frame count clears `identical`.
        good = good && r.identical && r.inOrder && r.inputsComplete && r.NoErrors() && r.error.empty();
    }
    return good ? 0 : 1;
}
