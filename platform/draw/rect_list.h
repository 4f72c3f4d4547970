// Doubly linked lists of records that begin with a ListNode: the window
// manager's rectangle pool and dirty lists are built on them.
//
// A list is held by a head pointer to its first node (null = empty); the
// links are null at both ends. The two words after the links belong to the
// list too: taking the head node off clears all four. The routines never
// allocate or free; nodes belong to whoever made them.
#pragma once

#include <cstdint>

struct ListNode {
    ListNode* next;
    ListNode* prev;
    intptr_t word0;   // the two words the list clears along with the links
    intptr_t word1;
};

// Links the node after the last node and returns the head (the node itself
// when the list was empty; the head unchanged when the node is null).
ListNode* ListAppend(ListNode* head, ListNode* node);
// Unlinks the node and returns the new head (its successor when it was the
// first node). The node's own links are left as they were. A null node
// returns the head; an empty list returns null.
ListNode* ListRemove(ListNode* head, ListNode* node);
// Clears the node's links, appends it and stores the new head.
void ListAppendNode(ListNode* node, ListNode** head);
// Unlinks the first node, clears its four leading words and returns it;
// null for an empty list or a null pointer.
ListNode* ListRemoveHead(ListNode** head);
// Appends every node of the list starting at `first`, in order, to the list
// at *head (each node re-linked by ListAppendNode).
void ListAppendAll(ListNode* first, ListNode** head);
// Follows the next links to the last node; null for null.
ListNode* ListTail(ListNode* node);
