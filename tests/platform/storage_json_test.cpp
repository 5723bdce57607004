/*
 * Checks that JSON text nested past kMaxJsonDepth is refused by both ways of reading it, and that
 * the depth count is not misled by strings or by breadth.
 */
#include "platform/core/Log.h"
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace host;

namespace {

// Repeats the opening part, adds the inner text and closes as often: Nested(2) gives "[[]]".
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]",
                   const std::string& inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

class JsonDepthTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink_ = Log::AddSink([this](LogLevel, std::string_view t) { lines_.emplace_back(t); });
    }
    void TearDown() override { Log::RemoveSink(sink_); }
    bool Logged(const std::string& part) const {
        for (auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST_F(JsonDepthTest, OutsideTextNestedPastTheLimitIsRefusedBeforeItIsBuilt) {
    // 200 brackets and four braces inside a string. If the escaped quote were taken for its end,
    // the braces after it would count as nesting.
    const std::string quoted = "\"" + Nested(200) + "\\\"{{{{\"";
    // Thousands of brackets, but never more than three open at once: a counter that failed to go
    // down on closing would refuse this.
    std::string siblings = "[";
    for (int i = 0; i < 3000; ++i)
        siblings += "[[]],";
    siblings += "[]]";
    // The object row puts kMaxJsonDepth objects inside one more, hence one past the limit. At
    // 100,000 levels, a parser that recurses before checking could exhaust the stack.
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"arrays at the limit", Nested(kMaxJsonDepth), true},
        {"arrays one past", Nested(kMaxJsonDepth + 1), false},
        {"objects one past", "{\"a\":" + Nested(kMaxJsonDepth, "{\"a\":", "}", "1") + "}", false},
        {"a member 100k deep", "{\"a\": " + Nested(100000) + "}", false},
        {"brackets inside a text with an escaped quote", "[" + quoted + "]", true},
        {"many shallow siblings", siblings, true},
    };

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a message from an earlier row cannot satisfy this one.
        lines_.clear();
        EXPECT_EQ(JsonDepth(c.text) <= kMaxJsonDepth, c.accepted);
        EXPECT_EQ(ParseJson(c.text).has_value(), c.accepted);
        EXPECT_EQ(Logged("nested deeper than 64"), !c.accepted);
        // Records read from stored texts (the gift list) answer their default instead.
        lines_.clear();
        FromJsonText<std::vector<Json>>(c.text);
        // Looks for the depth message alone, since an accepted text may still not fit the
        // requested type.
        EXPECT_EQ(Logged("bad JSON: nested deeper"), !c.accepted);
    }
}

} // namespace
