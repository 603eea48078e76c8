/*
 * Checks how a typed save name is validated and given the .tax extension, which keys the name box
 * accepts, and which existing spelling of a checked name is written in a folder. Each test feeds
 * one function a table of inputs.
 */
#include <gtest/gtest.h>

#include "module/SaveName.h"

using namespace varlo;

// Surrounding spaces and a trailing dot are dropped before ".tax" is added, and a .tax in any case
// is kept as typed. Another extension, a bare ".tax" or a doubled one is a bad extension. A
// leading dot, a slash or a byte above 0x7F makes the name invalid.
TEST(SaveName, ExtensionAndCharacterRules) {
    struct Case {
        const char* typed;
        SaveNameCheck::Status status;
        const char* name;
    } cases[] = {
        {"return", SaveNameCheck::snOk, "return.tax"},
        {"return.", SaveNameCheck::snOk, "return.tax"},
        {"  my return  ", SaveNameCheck::snOk, "my return.tax"},
        {"Return.TaX", SaveNameCheck::snOk, "Return.TaX"},
        {"return.txt", SaveNameCheck::snBadExtension, ""},
        {".tax", SaveNameCheck::snBadExtension, ""},
        {"a.tax.tax", SaveNameCheck::snBadExtension, ""},
        {".hidden.tax", SaveNameCheck::snInvalid, ""},
        {"ret/urn", SaveNameCheck::snInvalid, ""},
        {"ret~1-a", SaveNameCheck::snOk, "ret~1-a.tax"},
        {"caf\xe9", SaveNameCheck::snInvalid, ""},
    };
    for (auto c : cases) {
        SaveNameCheck check = CheckSaveName(c.typed);
        EXPECT_EQ(check.status, c.status) << c.typed;
        if (c.status == SaveNameCheck::snOk) {
            EXPECT_EQ(check.name, c.name);
        }
    }
}

TEST(SaveName, TypingFilter) {
    EXPECT_TRUE(SaveNameKeyAllowed('a', ""));
    EXPECT_TRUE(SaveNameKeyAllowed('-', ""));
    EXPECT_TRUE(SaveNameKeyAllowed('.', "abc"));
    // A second dot is refused once the text already holds one.
    EXPECT_FALSE(SaveNameKeyAllowed('.', "abc.t"));
    EXPECT_FALSE(SaveNameKeyAllowed(' ', "abc")); // a space can only be pasted
    EXPECT_FALSE(SaveNameKeyAllowed('/', "abc"));
}

TEST(SaveName, AFileThatDiffersOnlyInCaseIsTheOneWritten) {
    struct Case {
        const char* checked;
        std::vector<std::string> folder;
        const char* written;
    } cases[] = {
        {"return.tax", {}, "RETURN.TAX"},
        {"run7.tax", {"RETURN.TAX", "run7.tax"}, "run7.tax"},
        {"RUN7.TAX", {"Run7.Tax"}, "Run7.Tax"},
        {"run7.tax", {"run7.tax", "RUN7.TAX"}, "RUN7.TAX"},
        {"run7.tax", {"run77.tax", "run7.tax.bak"}, "RUN7.TAX"},
        {"my return.tax", {"My Return.tax"}, "My Return.tax"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFileName(c.checked, c.folder), c.written) << c.checked;
}
