#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

namespace {

/// Singletons live as long as the process, so when several tests are asked for, each is run in a process of its own.
class OneProcessEach : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest& tests) override {
        if (tests.test_to_run_count() <= 1) return;
        int failed = 0;
        for (int s = 0; s < tests.total_test_suite_count(); ++s) {
            const auto& suite = *tests.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                if (suite.GetTestInfo(t)->should_run() && !Passes(*suite.GetTestInfo(t))) ++failed;
            }
        }
        fmt::print("{} passed, {} failed\n", tests.test_to_run_count() - failed, failed);
        std::exit(failed > 0);
    }

    static bool Passes(const testing::TestInfo& test) {
        std::string program = "/proc/self/exe";
        std::string filter = fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name());
        char* arguments[] = {program.data(), filter.data(), nullptr};
        pid_t child = 0;
        int status = 0;
        return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
               waitpid(child, &status, 0) == child && status == 0;
    }
};

}  // namespace

// Fontconfig reaches its caches through offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
// The graphics driver stays loaded, or what its globals hold would look leaked once the window has closed.
extern "C" int dlclose(void*) {
    return 0;
}

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach);
    return RUN_ALL_TESTS();
}
