/*
 * Intrusive doubly linked list operations. ListAppend finds the end through ListTail and links
 * there, and ListRemove only patches the neighbours. The head-pointer wrappers clear a node's
 * links, and on removal also its two list words, so a node leaves one list clean before it joins
 * another.
 */
#include "platform/draw/rect_list.h"

ListNode* ListAppend(ListNode* head, ListNode* node) {
    if (!node) return head;
    if (!head) return node;
    ListNode* last = ListTail(head);
    last->next = node;
    node->prev = last;
    return head;
}

ListNode* ListRemove(ListNode* head, ListNode* node) {
    if (!head) return nullptr;
    if (!node) return head;
    if (node->prev) node->prev->next = node->next;
    if (node->next) node->next->prev = node->prev;
    // When the head is removed its successor becomes the head, but that successor's prev still
    // points at the removed node; ListRemoveHead clears it.
    return node == head ? node->next : head;
}

void ListAppendNode(ListNode* node, ListNode** head) {
    if (!node || !head) return;
    // ListAppend never touches node->next, so a node still linked elsewhere would drag its old
    // successors into this list.
    node->next = nullptr;
    node->prev = nullptr;
    *head = ListAppend(*head, node);
}

ListNode* ListRemoveHead(ListNode** head) {
    if (!head || !*head) return nullptr;
    ListNode* node = *head;
    *head = ListRemove(node, node);
    if (*head) (*head)->prev = nullptr;
    node->next = nullptr;
    node->prev = nullptr;
    node->word0 = 0;
    node->word1 = 0;
    return node;
}

void ListAppendAll(ListNode* first, ListNode** head) {
    while (first) {
        ListNode* following = first->next;   // ListAppendNode clears the links
        ListAppendNode(first, head);
        first = following;
    }
}

ListNode* ListTail(ListNode* node) {
    if (!node) return nullptr;
    while (node->next) node = node->next;
    return node;
}
