// Printed pages compared with reference pictures that a person has looked at.
//
// The references are PNG pages at 360 dpi under tests/printout/data, named NAME-pN.png.
// A missing reference is written there as a candidate and the test fails: look at it before
// committing it, since a wrong reference passes for ever. A page that does not match is written
// beside its reference as NAME-pN-ACTUAL.png.
//
// The tolerance: two pages match when at most 1 pixel in 10,000 differs by more than a quarter
// of the grey scale (64 levels), which allows for the edges that another cairo or FreeType
// version smooths differently and catches any mark that moved, went missing or came in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "printout/page_drawing.h"

namespace veldorin::test {

inline constexpr int kGreyTolerance = 64;
inline constexpr double kDifferingShare = 1e-4;

inline std::filesystem::path referencePath(const std::string& name, std::size_t page,
                                           bool actual = false) {
    return std::filesystem::path(VELDORIN_TEST_DATA) /
           (name + "-p" + std::to_string(page + 1) + (actual ? "-ACTUAL" : "") + ".png");
}

inline ::testing::AssertionResult pageMatches(const std::string& name, std::size_t page,
                                              const PageImage& image) {
    const auto path = referencePath(name, page);
    const auto reference = readPng(path);
    if (!reference) {
        writePng(image, path);
        return ::testing::AssertionFailure()
               << "no reference " << path << ": a candidate was written; look at it first";
    }
    std::size_t differing = reference->width == image.width && reference->height == image.height
                                ? 0
                                : image.grey.size();
    if (differing == 0)
        for (std::size_t i = 0; i < image.grey.size(); ++i)
            if (std::abs(int(image.grey[i]) - int(reference->grey[i])) > kGreyTolerance)
                ++differing;
    if (static_cast<double>(differing) <=
        kDifferingShare * static_cast<double>(image.grey.size())) {
        std::filesystem::remove(referencePath(name, page, true));
        return ::testing::AssertionSuccess();
    }
    writePng(image, referencePath(name, page, true));
    return ::testing::AssertionFailure() << path << ": " << differing << " pixels differ; see "
                                         << referencePath(name, page, true);
}

// Every page of the printout against NAME-p1.png, NAME-p2.png, ...; a reference for a page
// that was not printed fails too.
inline void expectPages(const std::string& name, const Printout& printout) {
    for (std::size_t page = 0; page < printout.pages.size(); ++page)
        EXPECT_TRUE(pageMatches(name, page, drawPage(printout, page))) << "page " << page + 1;
    EXPECT_FALSE(std::filesystem::exists(referencePath(name, printout.pages.size())))
        << "a reference page more than was printed";
}

}  // namespace veldorin::test
