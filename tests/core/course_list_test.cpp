#include "core/course_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace veldorin {
namespace {

std::vector<std::string> texts(const CourseList& list) {
    std::vector<std::string> out;
    for (const CourseNode* n = list.head; n && out.size() < 100; n = n->next)
        out.push_back(n->text);
    return out;
}

// The invariants that hold whenever the entry editor's key loop has control.
void expectInvariants(const CourseList& list) {
    int visited = 0;
    const CourseNode* last = nullptr;
    for (const CourseNode* n = list.head; n; n = n->next) {
        ++visited;
        last = n;
        ASSERT_LE(visited, list.count + 1);
    }
    EXPECT_EQ(visited, list.count);
    if (list.count >= 1) {
        EXPECT_EQ(last, list.tail);
        EXPECT_EQ(list.tail->next, nullptr);
        EXPECT_EQ(list.firstCourse, list.head);
        EXPECT_EQ(list.lastCourse, list.tail);
    }
}

struct CourseListTest : ::testing::Test {
    Plat plat;
    void SetUp() override { markArena(plat); }
    void add(std::initializer_list<const char*> items) {
        for (const char* t : items)
            appendCourse(plat, t);
    }
};

TEST_F(CourseListTest, AppendToEmptyPlatSetsEveryReference) {
    add({"N4530E123.45"});
    const CourseList& l = plat.list;
    EXPECT_EQ(l.count, 1);
    EXPECT_EQ(l.head, l.tail);
    EXPECT_EQ(l.head, l.firstCourse);
    EXPECT_EQ(l.head, l.lastCourse);
    EXPECT_EQ(l.head, l.current);
    expectInvariants(l);
}

TEST_F(CourseListTest, AppendCutsTextsAt18) {
    plat.angleMode = AngleMode::Seconds;
    add({"N453015W1234567890A"});
    EXPECT_EQ(plat.list.head->text, "N453015W1234567890");  // the marker is lost
}

TEST_F(CourseListTest, InsertBeforeLineOne) {
    add({"A", "B", "C"});
    insertCourseBefore(plat, 1, "X");
    EXPECT_EQ(texts(plat.list), (std::vector<std::string>{"X", "A", "B", "C"}));
    EXPECT_EQ(plat.list.tail->text, "C");
    EXPECT_EQ(plat.list.current->text, "X");
    expectInvariants(plat.list);
}

TEST_F(CourseListTest, InsertBeforeMiddleLineThenAppend) {
    add({"1", "2", "3", "4", "5"});
    insertCourseBefore(plat, 3, "X");
    EXPECT_EQ(plat.list.tail->text, "5");
    appendCourse(plat, "7");
    EXPECT_EQ(texts(plat.list), (std::vector<std::string>{"1", "2", "X", "3", "4", "5", "7"}));
    expectInvariants(plat.list);
}

TEST_F(CourseListTest, DeleteFirstMiddleLastAndOnly) {
    add({"1", "2", "3", "4"});
    deleteCourse(plat.list, 1);
    EXPECT_EQ(texts(plat.list), (std::vector<std::string>{"2", "3", "4"}));
    expectInvariants(plat.list);
    deleteCourse(plat.list, 2);
    EXPECT_EQ(texts(plat.list), (std::vector<std::string>{"2", "4"}));
    expectInvariants(plat.list);
    deleteCourse(plat.list, 2);
    EXPECT_EQ(texts(plat.list), (std::vector<std::string>{"2"}));
    EXPECT_EQ(plat.list.tail->text, "2");
    expectInvariants(plat.list);
    deleteCourse(plat.list, 1);
    EXPECT_EQ(plat.list.count, 0);
    EXPECT_EQ(plat.list.head, nullptr);
    EXPECT_EQ(plat.list.tail, nullptr);
    appendCourse(plat, "new");
    EXPECT_EQ(texts(plat.list), (std::vector<std::string>{"new"}));
    expectInvariants(plat.list);
}

TEST_F(CourseListTest, CourseAtAndReplace) {
    add({"1", "2", "3"});
    CourseNode* n = courseAt(plat.list, 2);
    EXPECT_EQ(plat.list.current, n);
    replaceCourseText(*n, "N0000E10.5");
    EXPECT_EQ(texts(plat.list), (std::vector<std::string>{"1", "N0000E10.5", "3"}));
    expectInvariants(plat.list);
}

TEST_F(CourseListTest, RestoreEnteredOrderAfterTurningAndDropsHungCourse) {
    add({"1", "2", "3", "4"});
    CourseList& l = plat.list;
    // Hang a closing course after the last one, then turn the chain to start at line 3.
    plat.arena.nodes.push_back(CourseNode{"close", nullptr});
    l.tail->next = &plat.arena.nodes.back();
    CourseNode* third = l.head->next->next;
    CourseNode* second = l.head->next;
    plat.arena.nodes.back().next = l.head;  // ring
    second->next = nullptr;                 // chain now 3, 4, close, 1, 2
    l.head = third;
    restoreEnteredOrder(l);
    EXPECT_EQ(texts(l), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(l.count, 4);
    expectInvariants(l);
}

TEST_F(CourseListTest, ReleaseGivesBackEverythingSinceTheMark) {
    add({"1", "2"});
    releaseArena(plat);
    EXPECT_TRUE(plat.arena.nodes.empty());
    EXPECT_EQ(plat.list.head, nullptr);
    EXPECT_EQ(plat.list.count, 0);
    EXPECT_EQ(plat.list.current, nullptr);
}

TEST_F(CourseListTest, CountNeverWrapsPast32767) {
    for (int i = 0; i < 32767; ++i)
        appendCourse(plat, "N0000E1");
    EXPECT_EQ(plat.list.count, 32767);
    try {
        appendCourse(plat, "N0000E1");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code, kHeapOverflow);
    }
    EXPECT_THROW(insertCourseBefore(plat, 1, "x"), RuntimeError);
    EXPECT_EQ(plat.list.count, 32767);
}

TEST(FormatCourse, BothAngleModes) {
    EXPECT_EQ(formatCourse("N4530E123.45", AngleMode::Minutes), "N 45 30 E 123.45");
    EXPECT_EQ(formatCourse("S053015W66.5A", AngleMode::Seconds), "S 05 30 15 W 66.5A");
    EXPECT_EQ(formatCourse("N0000E", AngleMode::Minutes), "N 00 00 E ");
    EXPECT_EQ(formatCourse("N0000E1234567890A", AngleMode::Minutes), "N 00 00 E 1234567890");
    EXPECT_EQ(formatCourse("S453015W1234567890", AngleMode::Seconds).size(), 23u);
    EXPECT_EQ(formatCourse("XY", AngleMode::Minutes), "X Y   ");  // shown as it is
}

}  // namespace
}  // namespace veldorin
