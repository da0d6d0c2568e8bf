#include "core/course_list.h"

#include "core/bearing_text.h"
#include "core/course_text.h"
#include "platform/runtime_error.h"

namespace veldorin {

namespace {

CourseNode* allocate(Plat& plat, std::string_view text) {
    plat.arena.nodes.push_back(CourseNode{CourseText(text.substr(0, kCourseTextLength)), nullptr});
    return &plat.arena.nodes.back();
}

// The count is 16-bit; one more course than it can hold is treated as storage running out
// rather than letting it wrap.
void checkRoom(const CourseList& list) {
    if (!hasRoomFor(list, 1)) throw RuntimeError{kHeapOverflow};
}

}  // namespace

void markArena(Plat& plat) {
    plat.arena.markedAt = plat.arena.nodes.size();
}

void releaseArena(Plat& plat) {
    plat.arena.nodes.resize(plat.arena.markedAt);
    plat.list = CourseList{};
}

void clearPlat(CourseList& list) {
    list.head = nullptr;
    list.count = 0;
}

bool hasRoomFor(const CourseList& list, int courses) {
    return courses <= kMostCourses - list.count;
}

void appendCourse(Plat& plat, std::string_view text) {
    CourseList& list = plat.list;
    checkRoom(list);
    if (list.count == 0) list.head = nullptr;
    ++list.count;
    CourseNode* node = allocate(plat, text);
    list.current = node;
    if (list.count == 1) list.firstCourse = node;
    if (list.head == nullptr)
        list.head = node;
    else
        list.tail->next = node;
    list.tail = node;
    node->next = nullptr;
    list.lastCourse = list.tail;
}

CourseNode* courseAt(CourseList& list, int line) {
    CourseNode* node = list.head;
    for (int i = 1; i < line && node; ++i)
        node = node->next;
    list.current = node;
    return node;
}

void replaceCourseText(CourseNode& node, std::string_view text) {
    node.text = CourseText(text.substr(0, kCourseTextLength));
}

void insertCourseBefore(Plat& plat, int line, std::string_view text) {
    CourseList& list = plat.list;
    checkRoom(list);
    CourseNode* old = list.head;
    for (int i = 1; i < line; ++i)
        old = old->next;
    CourseNode* node = allocate(plat, text);
    list.current = node;
    if (line == 1) {
        node->next = list.head;
        list.head = node;
        list.firstCourse = list.head;
        CourseNode* last = list.head;
        while (last->next)
            last = last->next;
        list.lastCourse = last;
        list.tail = last;
    } else {
        CourseNode* before = list.head;
        for (int i = 1; i < line - 1; ++i)
            before = before->next;
        before->next = node;
        node->next = old;
    }
    ++list.count;
}

void deleteCourse(CourseList& list, int line) {
    --list.count;
    CourseNode* before = nullptr;
    if (line == 1) {
        list.head = list.head->next;
    } else {
        before = list.head;
        for (int i = 1; i < line - 1; ++i)
            before = before->next;
        list.current = before;
        before->next = before->next->next;
    }
    if (line == list.count + 1) list.tail = (line > 1) ? before : nullptr;
    list.firstCourse = list.head;
    list.lastCourse = list.tail;
}

void turnListAfter(CourseList& list, int lines, int line) {
    CourseNode* first = list.head;
    CourseNode* at = nullptr;
    CourseNode* end = nullptr;
    int i = 1;
    for (CourseNode* node = list.head; node && i <= lines; node = node->next, ++i) {
        if (i == line) at = node;
        if (i == lines) end = node;
    }
    if (!at || !end || at == end) return;
    CourseNode* next = at->next;
    end->next = first;
    at->next = nullptr;
    list.head = next;
    list.tail = next;
}

void restoreEnteredOrder(CourseList& list) {
    if (!list.firstCourse) return;
    CourseNode* end = list.firstCourse;
    while (end->next)
        end = end->next;
    end->next = list.head;  // a ring now, whatever course the chain started at
    list.lastCourse->next = nullptr;
    list.tail = list.lastCourse;
    list.head = list.firstCourse;
}

std::string formatCourse(std::string_view text, AngleMode mode) {
    return spacedCourse(courseFields(text, mode), mode);
}

}  // namespace veldorin
