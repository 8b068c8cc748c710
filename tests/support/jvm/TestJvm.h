#pragma once
// The JVM of a test program: started once per process, on first use, with the Java stand-in
// on its class path, the build's library folder as java.library.path and -Xcheck:jni, so
// that a misuse of JNI in the library fails the test program.
//
// Only one VM per process: a program that runs against other classes (for example classes
// that lack methods, to test fallbacks) chooses its class path before the VM starts, with
//   ZORVI_TEST_JVM_CLASS_PATH("/path/to/other.jar");
// at namespace scope in one of its files.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

namespace zorvi {
namespace test {

class TestJvm {
public:
    static void useClassPath(std::string classPath);
    // The calling thread's environment; starts the VM on first call. A VM that cannot
    // start ends the program with the reason.
    static JNIEnv* env();
};

// Base of JVM tests. A test fails when it leaves a Java exception pending; a device profile
// it loaded is replaced by the defaults after it; its files are removed.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Where a file of this test named `name` goes.
    std::string filePath(const std::string& name) const { return dir_ + "/" + name; }
    // A file of this test with `content`; returns its path.
    std::string writeFile(const std::string& name, const std::string& content);
    // Loads `json` as the stand-in's device profile (through a file of this test).
    bool loadProfileText(const std::string& json, std::string* error = nullptr);
    bool loadProfileFile(const std::string& path, std::string* error = nullptr);

    JNIEnv* env = nullptr;

private:
    std::string dir_;
    bool profileLoaded_ = false;
};

}  // namespace test
}  // namespace zorvi

#define ZORVI_TEST_JVM_CLASS_PATH(path) \
    static const bool zorviTestJvmClassPathChosen = (::zorvi::test::TestJvm::useClassPath(path), true)
