/*
 * Integer linked-list operations: insert at a position, read or replace by position, and free
 * every node. Each positional access counts steps from the head through one shared helper. A
 * position outside the list makes insert append, while read and replace print a message and return
 * 0.
 */
#include "Pcrlist.h"

#include <cstdio>

namespace {
const char *const kBadPosition = "获取的坐标不合法或节点不存在，则获取失败";

// Steps pos links from the head and returns null if the list ends first.
ListNode *nodeAt(List *list, int pos)
{
    ListNode *node = list->head;
    for (int i = 0; i < pos && node; ++i)
        node = node->next;
    return node;
}
} // namespace

void Pcrlist::list_insert(List *list, int pos, int value)
{
    // A 3-element list with insert(-1) or insert(8) therefore puts the value at position 3.
    if (pos < 0 || pos > list->size)
        pos = list->size;
    ListNode *node = new ListNode{value, nullptr};
    if (pos == 0) {
        node->next = list->head;
        list->head = node;
    } else {
        // pos is 1..size here, so the node at pos-1 exists.
        ListNode *before = nodeAt(list, pos - 1);
        node->next = before->next;
        before->next = node;
    }
    ++list->size;
}

int Pcrlist::list_get_pos(List *list, int pos)
{
    if (pos < 0 || pos >= list->size) {
        printf("%s\n", kBadPosition);
        return 0;
    }
    return nodeAt(list, pos)->value;
}

int Pcrlist::list_set_pos(List *list, int pos, int value)
{
    if (pos < 0 || pos >= list->size) {
        printf("%s\n", kBadPosition);
        return 0;
    }
    nodeAt(list, pos)->value = value;
    return 1;
}

void Pcrlist::list_clear(List *list)
{
    ListNode *node = list->head;
    while (node) {
        ListNode *next = node->next;
        delete node;
        node = next;
    }
    list->head = nullptr;
    list->size = 0;
}
