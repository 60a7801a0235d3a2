// Persistent list links: chaining, splicing, and the three records.
#include "layout/LinkedList.h"

#include "layout/Constants.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Stream.h"

#include <utility>
#include <vector>

namespace {

// The fewest bytes an element reference with its body takes: identifier,
// number word, version byte.
constexpr uint32_t kSmallestElement = 6;

}  // namespace

// ---- cListLink ------------------------------------------------------------

uint16_t cListLink::GetStreamId() const
{
    return kStreamIdListLink;
}

void cListLink::InsertAfter(cListLink* link)
{
    // The new link must take the old next before next_ is overwritten; the other way round it
    // would point to itself and the rest of the chain would be lost.
    link->next_ = next_;
    next_ = link;
}

cListLink* cListLink::UnlinkNext()
{
    cListLink* gone = next_;
    if (gone) {
        next_ = gone->next_;
        // Cleared so that the removed link no longer leads into the chain it left.
        gone->next_ = nullptr;
    }
    return gone;
}

void cListLink::DeleteNext()
{
    std::unique_ptr<cListLink> gone(UnlinkNext());
}

void cListLink::Read(cStreamContext& context)
{
    context.ReadByte();
    context.ReadObject(storedNext_);
}

void cListLink::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    // Only a reference is written, so saving one link does not pull the bodies of all its
    // followers into the stream.
    context.WriteObject(next_, cObjectBody::Omitted, cObjectNumbering::Registered);
}

// ---- cListNode ------------------------------------------------------------

uint16_t cListNode::GetStreamId() const
{
    return kStreamIdListNode;
}

// With A and C linked, putting B after A first gives A, B, C by next; then B points back to A and
// C back to B. At the end of a chain there is no C to update.
void cListNode::LinkAfter(cListNode* node)
{
    InsertAfter(node);
    node->prev_ = this;
    if (cListNode* after = node->GetNextNode())
        after->prev_ = node;
}

void cListNode::DeleteNext()
{
    // The returned owner is dropped at once, and that deletes the node.
    TakeNext();
}

std::unique_ptr<cListNode> cListNode::TakeNext()
{
    std::unique_ptr<cListNode> gone(static_cast<cListNode*>(UnlinkNext()));
    if (gone) {
        gone->prev_ = nullptr;
        // The gap is already closed by UnlinkNext, so the next node here is the one that followed
        // the removed node.
        if (cListNode* after = GetNextNode())
            after->prev_ = this;
    }
    return gone;
}

void cListNode::Read(cStreamContext& context)
{
    // This is the node's own version byte; the link record nested after it opens with another,
    // read by cListLink::Read.
    context.ReadByte();
    cListLink::Read(context);
    context.ReadObject(storedPrev_);
}

void cListNode::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    cListLink::Write(context);
    context.WriteObject(prev_, cObjectBody::Omitted, cObjectNumbering::Registered);
}

// ---- cLinkedList ----------------------------------------------------------

cLinkedList::cLinkedList()
{
    SetSentinels(std::make_unique<cListNode>(), std::make_unique<cListNode>());
}

cLinkedList::~cLinkedList()
{
    // A list made blank for a stream and never filled has no sentinels, and DeleteElements would
    // follow null pointers.
    if (head_ && tail_)
        DeleteElements();
}

uint16_t cLinkedList::GetStreamId() const
{
    return kStreamIdLinkedList;
}

void cLinkedList::SetSentinels(std::unique_ptr<cListNode> head, std::unique_ptr<cListNode> tail)
{
    // Old links are cleared first because LinkAfter hands the head's next on to the tail, whose
    // next must end as null.
    head->SetNext(nullptr);
    head->SetPrev(nullptr);
    tail->SetNext(nullptr);
    tail->SetPrev(nullptr);
    // The qualified call runs the plain node linking even if the sentinel's class overrides
    // LinkAfter.
    head->cListNode::LinkAfter(tail.get());
    head_ = std::move(head);
    tail_ = std::move(tail);
}

void cLinkedList::DeleteElements()
{
    while (head_->GetNextNode() != tail_.get())
        head_->cListNode::DeleteNext();
}

void cLinkedList::DeleteAfter(cListNode* node)
{
    // The tail sentinel is owned by tail_; deleting it here would leave that owner with a freed
    // node.
    if (node->GetNextNode() != tail_.get())
        node->DeleteNext();
}

void cLinkedList::Append(std::unique_ptr<cListNode> node)
{
    // In an empty list Last() is the head sentinel, so the first node needs no special case. The
    // chain owns the node from here on.
    Last()->LinkAfter(node.release());
}

void cLinkedList::InsertListAfter(cListNode* node, std::unique_ptr<cLinkedList>& other)
{
    // An empty list's First() is its tail and its Last() its head, so splicing it would chain its
    // sentinels into this list.
    if (!other->IsEmpty()) {
        cListNode* after = node->GetNextNode();
        cListNode* first = other->First();
        cListNode* last = other->Last();
        // Putting X, Y after A in the list A, B: B points back to Y, Y on to B, A on to X and X
        // back to A, giving A, X, Y, B.
        after->SetPrev(last);
        last->SetNext(after);
        node->SetNext(first);
        first->SetPrev(node);
    }
    // Closes the other list over the moved nodes before it is deleted; otherwise its destructor
    // would walk from its head and delete nodes that now belong here.
    other->head_->SetNext(other->tail_.get());
    other->tail_->SetPrev(other->head_.get());
    other.reset();
}

cListNode* cLinkedList::Last() const
{
    return tail_->GetPrev();
}

cListNode* cLinkedList::First() const
{
    return head_->GetNextNode();
}

std::unique_ptr<cListNode> cLinkedList::ReadNode(cStreamContext& context)
{
    std::unique_ptr<cListNode> node;
    context.ReadObject(node);
    if (!node)
        throw cStreamException();
    return node;
}

cLinkedList::cReadBody cLinkedList::ReadBody(cStreamContext& context)
{
    context.ReadByte();
    cReadBody body;
    body.head = ReadNode(context);
    body.tail = ReadNode(context);
    const uint32_t count = context.ReadLong();
    const cStream& stream = context.GetStream();
    // Checked before memory is reserved, so a damaged count cannot demand a huge block. With 30
    // bytes left, a count of 5 passes and 6 throws.
    if (count > (stream.GetLength() - stream.GetPosition()) / kSmallestElement)
        throw cStreamException();
    body.elements.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        body.elements.push_back(ReadNode(context));
    return body;
}

void cLinkedList::TakeBody(cReadBody body)
{
    // The old elements must go while the old sentinels still hold them; once those are replaced,
    // nothing would lead to the elements.
    if (head_ && tail_)
        DeleteElements();
    SetSentinels(std::move(body.head), std::move(body.tail));
    cListNode* current = head_.get();
    for (std::unique_ptr<cListNode>& element : body.elements) {
        element->SetNext(nullptr);
        element->SetPrev(nullptr);
        current->cListNode::LinkAfter(element.release());
        // Steps to the element just linked, so the next one goes after it and the stored order is
        // kept.
        current = current->GetNextNode();
    }
}

void cLinkedList::Read(cStreamContext& context)
{
    TakeBody(ReadBody(context));
}

void cLinkedList::Write(cStreamContext& context) const
{
    context.WriteByte(kLayoutRecordVersion);
    context.WriteObject(head_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    context.WriteObject(tail_.get(), cObjectBody::Written, cObjectNumbering::Registered);
    // The count is known only after the walk, so a zero holds its place and is overwritten at the
    // end.
    const uint32_t countAt = context.WriteLongField(0);
    uint32_t count = 0;
    for (const cListNode* element : Elements()) {
        context.WriteObject(element, cObjectBody::Written, cObjectNumbering::Anonymous);
        ++count;
    }
    context.PatchLong(count, countAt);
}
