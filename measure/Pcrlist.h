#ifndef PCRLIST_H
#define PCRLIST_H

struct ListNode
{
    int value;
    ListNode *next;
};

// A singly linked list of integers; it owns its nodes.
struct List
{
    ListNode *head = nullptr;
    int size = 0;
};

// The list operations of the curve store; positional access walks from the head.
class Pcrlist
{
public:
    // pos < 0 or pos > size appends.
    void list_insert(List *list, int pos, int value);
    // 0 (and a message on standard output) for a position outside the list.
    int list_get_pos(List *list, int pos);
    // 1 when replaced; 0 and a message for a position outside the list.
    int list_set_pos(List *list, int pos, int value);
    void list_clear(List *list);
};

#endif
