// The render benchmark's entry: headless SDL whoever runs it, repetitions in random order so
// that a busy machine slows every peer alike, and at the end the medians side by side with
// their ratios to ours.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double ours = median("BusyFrame/Ours");
        if (ours <= 0)
            return;
        std::printf("\nBusy frame, median CPU time of the repetitions (same run):\n");
        for (const char* peer : {"BusyFrame/Ours", "BusyFrame/Sdl", "BusyFrame/Pixman"}) {
            const double time = median(peer);
            if (time > 0)
                std::printf("  %-18s %8.3f ms  %6.2f x ours\n", peer, time, time / ours);
        }
    }

  private:
    double median(const std::string& name) const {
        for (const auto& [runName, time] : medians_) {
            if (runName.rfind(name, 0) == 0)
                return time;
        }
        return 0;
    }
    std::map<std::string, double> medians_;
};

bool given(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Without it SDL would pick a driver that presents through the host's GL, and the game's
    // pass would be timed with a present it does not make under test.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<char*> args(argv, argv + argc);
    const struct {
        const char* flag;
        const char* standard;
    } defaults[] = {
        {"--benchmark_repetitions", "--benchmark_repetitions=12"},
        {"--benchmark_enable_random_interleaving", "--benchmark_enable_random_interleaving=true"},
        {"--benchmark_report_aggregates_only", "--benchmark_report_aggregates_only=true"}};
    for (const auto& d : defaults) {
        if (!given(argc, argv, d.flag))
            args.push_back(const_cast<char*>(d.standard));
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
