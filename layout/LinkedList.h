// Persistent list links: a link with a pointer to the next one, a node that
// also points back, and a doubly linked list between two sentinel nodes
// that owns the nodes it holds. Every layout object is a node; the object
// list of a layout and the inside of every group are such lists.
//
// Invariants of a list:
//   1. head.prev and tail.next are none; following next from head reaches
//      tail, and prev from tail reaches head.
//   2. The elements are the nodes strictly between the sentinels; an empty
//      list has head.next = tail and tail.prev = head.
//   3. The list owns its elements and its sentinels.
//   4. A list read from a stream is complete and linked as in 1 when Read
//      returns, whatever the links stored with its sentinels say; a read
//      that fails leaves the list as it was.
//
// Records (each opens with its version byte, 1, which readers do not test):
//   0xFC18 link  a reference to next (the null reference when none)
//   0xFC17 node  the whole link record, then a reference to prev
//   0xFBB4 list  head and tail, each a reference with its body; the element
//                count (32-bit); each element as an anonymous reference
//                with its body, first element first
//
// The links stored with a link or node are kept apart from the links the
// node is chained by: a stored link may name an object whose body comes
// later in the stream and is filled in then, after the list has relinked
// its nodes, and must not undo that.
#pragma once

#include "core/StreamContext.h"
#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

// The tag of the constructors that build a blank object for a stream's
// factory, to be filled by its Read.
struct cStreamBlank {};

// The factory of a class whose blank object the tag constructor makes.
template <class T>
cPersistentObject* MakeStreamBlank()
{
    return new T(cStreamBlank{});
}

class cListNode;

class cListLink : public cObject, public cPersistentObject {
public:
    cListLink() = default;
    explicit cListLink(cStreamBlank) {}
    cListLink(const cListLink&) = delete;
    cListLink& operator=(const cListLink&) = delete;
    // Does not unlink itself: callers unlink first (DeleteNext).
    ~cListLink() override = default;

    KS_CLASS_IDENTITY(cListLink, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // The link takes this one's next, and becomes this one's next.
    virtual void InsertAfter(cListLink* link);
    // Unlinks the next link and deletes it; nothing when there is none.
    virtual void DeleteNext();

    cListLink* GetNext() const { return next_; }
    void SetNext(cListLink* next) { next_ = next; }

protected:
    // The next link out of the chain, unlinked, for the caller to delete.
    cListLink* UnlinkNext();

    cListLink* next_ = nullptr;

private:
    cListLink* storedNext_ = nullptr;
};

class cListNode : public cListLink {
public:
    cListNode() = default;
    explicit cListNode(cStreamBlank blank) : cListLink(blank) {}

    KS_CLASS_IDENTITY(cListNode, cListLink)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;
    // Also points the node that moves up back at this one.
    void DeleteNext() override;
    // The next node out of the chain, its neighbours linked to each other;
    // none when there is no next node.
    std::unique_ptr<cListNode> TakeNext();

    // Puts the node directly after this one in both directions.
    virtual void LinkAfter(cListNode* node);

    // In a list every link is a node.
    cListNode* GetNextNode() const { return static_cast<cListNode*>(next_); }
    cListNode* GetPrev() const { return prev_; }
    void SetPrev(cListNode* prev) { prev_ = prev; }

private:
    cListNode* prev_ = nullptr;
    cListNode* storedPrev_ = nullptr;
};

class cLinkedList : public cObject, public cPersistentObject {
public:
    // Empty, with two plain sentinels.
    cLinkedList();
    // No sentinels: Read supplies them.
    explicit cLinkedList(cStreamBlank) {}
    cLinkedList(const cLinkedList&) = delete;
    cLinkedList& operator=(const cLinkedList&) = delete;
    // Deletes every element, then the sentinels.
    ~cLinkedList() override;

    KS_CLASS_IDENTITY(cLinkedList, cObject)
    uint16_t GetStreamId() const override;
    void Read(cStreamContext& context) override;
    void Write(cStreamContext& context) const override;

    // Links the node after the last one (LinkAfter of the last node).
    virtual void Append(std::unique_ptr<cListNode> node);
    // Moves every element of the other list, in order, between the node (of
    // this list) and the one after it; deletes the other list and clears
    // the caller's reference.
    virtual void InsertListAfter(cListNode* node, std::unique_ptr<cLinkedList>& other);
    // The head sentinel when empty.
    virtual cListNode* Last() const;
    // The tail sentinel when empty.
    virtual cListNode* First() const;

    cListNode* GetHeadSentinel() const { return head_.get(); }
    cListNode* GetTailSentinel() const { return tail_.get(); }
    bool IsEmpty() const { return First() == tail_.get(); }
    // Deletes the node after the given one of this list (a sentinel or an
    // element), which must be an element.
    void DeleteAfter(cListNode* node);

    // The elements, first to last: for (cListNode* n : list.Elements()).
    class Iterator {
    public:
        explicit Iterator(cListNode* node) : node_(node) {}
        cListNode* operator*() const { return node_; }
        Iterator& operator++()
        {
            node_ = node_->GetNextNode();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return node_ != other.node_; }

    private:
        cListNode* node_;
    };
    struct Range {
        Iterator b;
        Iterator e;
        Iterator begin() const { return b; }
        Iterator end() const { return e; }
    };
    Range Elements() const { return {Iterator(First()), Iterator(tail_.get())}; }

protected:
    // Puts the sentinels in place of those the list has (which must be
    // empty of elements), linking them.
    void SetSentinels(std::unique_ptr<cListNode> head, std::unique_ptr<cListNode> tail);
    // Reads one node reference with its body; a list of another node class
    // refuses nodes of other classes. Throws cStreamException for anything
    // but a node with its body.
    virtual std::unique_ptr<cListNode> ReadNode(cStreamContext& context);
    // Deletes every element, leaving the sentinels linked.
    void DeleteElements();

    // A list body read but not yet taken: Read is ReadBody, then TakeBody,
    // so that a list whose record fails keeps what it had.
    struct cReadBody {
        std::unique_ptr<cListNode> head;
        std::unique_ptr<cListNode> tail;
        std::vector<std::unique_ptr<cListNode>> elements;
    };
    cReadBody ReadBody(cStreamContext& context);
    // Deletes the list's nodes and links the read ones in their place.
    void TakeBody(cReadBody body);

private:
    std::unique_ptr<cListNode> head_;
    std::unique_ptr<cListNode> tail_;
};
