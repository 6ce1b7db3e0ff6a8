#include "SafeText.h"

#include <gtest/gtest.h>
#include <string>

TEST(SafeText, KeepsValidUtf8AndReplacesEveryMalformedByte)
{
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Peak", "Peak"},
        {"", ""},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"}, // two-byte sequences
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},       // euro sign
        {"\xf0\x9f\x8e\xb5", "\xf0\x9f\x8e\xb5"},   // four bytes
        {"a\xff"
         "b",
         "a?b"},                      // never valid
        {"\xc0\xaf", "??"},           // overlong
        {"\xed\xa0\x80", "???"},      // surrogate
        {"\xf4\x90\x80\x80", "????"}, // beyond U+10FFFF
        {"\xe2\x82", "??"},           // truncated at the end
        {"\x80x", "?x"},              // stray continuation
    };
    for (const Case& c : cases)
        EXPECT_STREQ(SafeText(c.input).get(), c.expected) << c.input;
    EXPECT_STREQ(SafeText(nullptr).get(), "");
}

TEST(SafeText, IsBoundedWithoutCuttingACharacter)
{
    std::string longText(SafeText::Capacity * 3, 'x');
    SafeText plain(longText.c_str());
    EXPECT_EQ(plain.length(), SafeText::Capacity - 1);
    EXPECT_EQ(std::string(plain.get()), std::string(SafeText::Capacity - 1, 'x'));

    // A three-byte character straddling the limit is left out whole.
    std::string straddling(SafeText::Capacity - 3, 'x');
    straddling += "\xe2\x82\xac";
    SafeText cut(straddling.c_str());
    EXPECT_EQ(cut.length(), SafeText::Capacity - 3);
}

TEST(SafeText, ReadsNoFurtherThanItsCapacityOfAnUnterminatedBuffer)
{
    // Exactly Capacity bytes, no terminator: the copy stops at the bound.
    char unterminated[SafeText::Capacity];
    for (char& c : unterminated)
        c = 'y';
    SafeText text(unterminated);
    EXPECT_EQ(text.length(), SafeText::Capacity - 1);
}
