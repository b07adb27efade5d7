#include "foundation/ItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace modelyard {
namespace {

// An item that counts its destruction.
class Counted : public ObjectBase {
public:
    Counted(int v, int* destroyed = nullptr) : value(v), destroyedCount(destroyed) {}
    ~Counted() override
    {
        if (destroyedCount)
            ++*destroyedCount;
    }
    int value;
    int* destroyedCount;
};

int valueOf(ObjectBase* item)
{
    return item ? static_cast<Counted*>(item)->value : -1;
}

std::vector<int> values(ItemList& list)
{
    std::vector<int> result;
    for (ItemListIter it(list); it.valid();)
        result.push_back(valueOf(it.advance()));
    return result;
}

// A list of items 1..n that all count into one counter.
struct Fixture {
    explicit Fixture(int n)
    {
        for (int i = 1; i <= n; ++i) {
            items.push_back(new Counted(i, &destroyed));
            list.append(items.back());
        }
    }
    int destroyed = 0;
    std::vector<Counted*> items;
    ItemList list;
};

TEST(ItemList, PositionsAndTheCursor)
{
    Fixture f(3);
    for (int position : {0, 1, -5}) {
        EXPECT_EQ(f.list.at(position), f.items[0]) << position;
        EXPECT_TRUE(f.list.hasCurrent());
    }
    EXPECT_EQ(f.list.at(3), f.items[2]);
    EXPECT_EQ(f.list.at(4), nullptr);
    EXPECT_FALSE(f.list.hasCurrent());

    EXPECT_EQ(f.list.indexOf(f.items[1]), 2);
    EXPECT_EQ(f.list.currentItem(), f.items[1]);
    Counted stranger(99);
    EXPECT_EQ(f.list.indexOf(&stranger), 0);
    EXPECT_FALSE(f.list.hasCurrent());

    EXPECT_TRUE(f.list.rewind());
    EXPECT_TRUE(f.list.advanceCursor());
    EXPECT_EQ(f.list.currentItem(), f.items[1]);
    EXPECT_EQ(f.list.nextOfCursor()->item, f.items[2]);
    EXPECT_TRUE(f.list.toLast());
    EXPECT_TRUE(f.list.retreatCursor());
    EXPECT_EQ(f.list.currentItem(), f.items[1]);
    EXPECT_FALSE(f.list.advanceCursor() && f.list.advanceCursor());
    EXPECT_FALSE(f.list.hasCurrent());
}

TEST(ItemList, FindMovesTheCursorAndAMissClearsIt)
{
    Fixture f(3);
    EXPECT_TRUE(f.list.find(f.items[1]));
    EXPECT_EQ(f.list.currentItem(), f.items[1]);

    Counted stranger(99);
    EXPECT_FALSE(f.list.find(&stranger));
    f.list.deleteCurrent();
    EXPECT_EQ(f.list.count(), 3);
    EXPECT_EQ(f.destroyed, 0);
}

TEST(ItemList, RemovingKeepsLinksCountAndIndexInStep)
{
    Fixture f(3);
    f.list.toLast();
    EXPECT_EQ(f.list.detachCurrent(), f.items[2]);
    EXPECT_FALSE(f.list.hasCurrent());
    EXPECT_EQ(f.list.count(), 2);
    f.list.toLast();
    EXPECT_EQ(f.list.currentItem(), f.items[1]);
    EXPECT_FALSE(f.list.find(f.items[2]));
    delete f.items[2];
    EXPECT_EQ(f.destroyed, 1);

    EXPECT_TRUE(f.list.deleteItem(f.items[0]));
    EXPECT_EQ(f.destroyed, 2);
    EXPECT_EQ(f.list.currentItem(), f.items[1]);
    EXPECT_FALSE(f.list.deleteItem(f.items[0]));
    EXPECT_EQ(values(f.list), std::vector<int>{2});
}

// Short lists are walked, long ones go through the index made at their first search
// past indexFrom and kept up after it: both must find every item, insertions before the
// cursor included, forget removed ones, and stay right while a list shrinks back below
// the bound and grows again.
TEST(ItemList, FindIsRightBelowAndAboveTheIndexBound)
{
    for (int size : {1, ItemList::indexFrom, ItemList::indexFrom + 1, 3 * ItemList::indexFrom}) {
        Fixture f(size);
        auto* early = new Counted(0, &f.destroyed);
        f.list.rewind();
        f.list.insertBeforeCurrent(early);
        for (Counted* item : f.items)
            EXPECT_TRUE(f.list.find(item) && f.list.currentItem() == item) << size;
        EXPECT_TRUE(f.list.find(early)) << size;
        EXPECT_EQ(f.list.indexOf(early), 1) << size;

        // Down to one item, then up past the bound again.
        for (std::size_t i = 0; i + 1 < f.items.size(); ++i) {
            EXPECT_TRUE(f.list.deleteItem(f.items[i])) << size;
            EXPECT_FALSE(f.list.find(f.items[i])) << size;
        }
        EXPECT_TRUE(f.list.deleteItem(early)) << size;
        EXPECT_EQ(f.list.count(), 1) << size;
        std::vector<Counted*> added;
        for (int i = 0; i < 2 * ItemList::indexFrom; ++i) {
            added.push_back(new Counted(100 + i, &f.destroyed));
            f.list.append(added.back());
        }
        for (Counted* item : added)
            EXPECT_TRUE(f.list.find(item)) << size;
        EXPECT_TRUE(f.list.find(f.items.back())) << size;
        EXPECT_EQ(f.destroyed, size) << size;
    }
}

// A hand-over relinks the other list's nodes behind the own ones: order, counts and
// both ends stay right, the items are neither copied nor deleted, and a search finds
// each in the list that holds it now, on either side of the index bound.
TEST(ItemList, TakeAllMovesEveryEntryBehindTheOwnOnes)
{
    const int big = 2 * ItemList::indexFrom;
    for (auto [own, other] : {std::pair{0, 3}, std::pair{2, 0}, std::pair{2, 3}, std::pair{big, 3}, std::pair{3, big}}) {
        Fixture mine(own);
        int destroyed = 0;
        std::vector<Counted*> theirs;
        ItemList list;
        for (int i = 0; i < other; ++i) {
            theirs.push_back(new Counted(100 + i, &destroyed));
            list.append(theirs.back());
        }
        // Searched first, so that the long lists have their index.
        if (own) {
            EXPECT_TRUE(mine.list.find(mine.items.back()));
        }
        if (other) {
            EXPECT_TRUE(list.find(theirs.back()));
        }

        mine.list.takeAll(list);
        std::vector<int> expected;
        for (Counted* item : mine.items)
            expected.push_back(item->value);
        for (Counted* item : theirs)
            expected.push_back(item->value);
        EXPECT_EQ(values(mine.list), expected) << own << "+" << other;
        EXPECT_EQ(mine.list.count(), own + other);
        EXPECT_FALSE(mine.list.hasCurrent());
        EXPECT_EQ(list.count(), 0);
        EXPECT_FALSE(list.rewind());
        EXPECT_EQ(destroyed, 0);
        for (Counted* item : theirs) {
            EXPECT_TRUE(mine.list.find(item));
            EXPECT_FALSE(list.find(item));
        }
        // Backwards from the tail, through the joint.
        std::vector<int> backwards;
        for (bool at = mine.list.toLast(); at; at = mine.list.retreatCursor())
            backwards.push_back(valueOf(mine.list.currentItem()));
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(backwards, expected) << own << "+" << other;
        // The list is whole again: a new entry goes last, and the items go with it.
        list.append(new Counted(-5, &destroyed));
        mine.list.takeAll(list);
        mine.list.toLast();
        EXPECT_EQ(valueOf(mine.list.currentItem()), -5);
        mine.list.deleteAll();
        EXPECT_EQ(destroyed, other + 1);
        EXPECT_EQ(mine.destroyed, own);
    }
}

// An item held twice is found at its last node, walked or indexed alike.
TEST(ItemList, AnItemHeldTwiceIsFoundAtItsLastNode)
{
    for (int size : {2, 2 * ItemList::indexFrom}) {
        Fixture f(size);
        f.list.append(f.items[0]);
        EXPECT_TRUE(f.list.find(f.items[0])) << size;
        EXPECT_EQ(f.list.nextOfCursor(), nullptr) << size;
        f.list.detachCurrent();
    }
}

// An item that, while it is destroyed, does what owners do to the list it stands in:
// looks itself up and detaches itself, deletes a partner still in the list, or puts a
// new item into the list; and leaves another list that also holds it.
class Reaching : public ObjectBase {
public:
    Reaching(ItemList& in, int* destroyed) : list(in), destroyedCount(destroyed) {}
    ~Reaching() override
    {
        foundItself = list.find(this);
        if (foundItself)
            list.detachCurrent();
        if (partner)
            partnerDeleted = list.deleteItem(partner);
        if (added)
            list.append(added);
        const bool leftOther = !alsoIn || alsoIn->find(this);
        if (alsoIn && leftOther)
            alsoIn->detachCurrent();
        ++*destroyedCount;
        if (outcomes)
            outcomes->push_back(foundItself || (partner && !partnerDeleted) || !leftOther);
    }
    ItemList& list;
    int* destroyedCount;
    Reaching* partner = nullptr;
    bool partnerDeleted = false;
    bool foundItself = false;
    ObjectBase* added = nullptr;
    ItemList* alsoIn = nullptr;  // not owning
    // One entry per destroyed item: true when it saw something wrong.
    std::vector<bool>* outcomes = nullptr;
};

// Deleting the whole list, short or indexed: every item goes once, none finds itself,
// partners still in the list are found and deleted, items added meanwhile go too, an
// item that another list holds as well finds itself there, and the list works as
// before afterwards.
TEST(ItemList, DeleteAllLetsTheItemsReachTheList)
{
    for (int size : {3, ItemList::indexFrom + 1, 200}) {
        int destroyed = 0;
        std::vector<bool> outcomes;
        int made = 0;
        ItemList other;
        {
            ItemList list;
            std::vector<Reaching*> items;
            for (int i = 0; i < size; ++i) {
                items.push_back(new Reaching(list, &destroyed));
                items.back()->outcomes = &outcomes;
                list.append(items.back());
                if (i % 2 == 0) {
                    items.back()->alsoIn = &other;
                    other.append(items.back());
                }
            }
            made = size;
            // Every third item deletes the one after it; the last one adds a newcomer.
            for (int i = 0; i + 1 < size; i += 3)
                items[static_cast<std::size_t>(i)]->partner = items[static_cast<std::size_t>(i) + 1];
            auto* newcomer = new Reaching(list, &destroyed);
            newcomer->outcomes = &outcomes;
            items.back()->added = newcomer;
            ++made;
            list.deleteAll();
            EXPECT_EQ(list.count(), 0) << size;
            EXPECT_FALSE(list.rewind()) << size;
            EXPECT_EQ(destroyed, made) << size;
            EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), true), 0) << size;
            EXPECT_EQ(other.count(), 0) << size;
            other.detachAll();

            // The emptied list indexes and finds again.
            Fixture after(0);
            for (int i = 0; i < 2 * ItemList::indexFrom; ++i) {
                after.items.push_back(new Counted(i, &after.destroyed));
                list.append(after.items.back());
            }
            for (Counted* item : after.items)
                EXPECT_TRUE(list.find(item) && list.currentItem() == item) << size;
            list.deleteAll();
            EXPECT_EQ(after.destroyed, 2 * ItemList::indexFrom) << size;
        }
        EXPECT_EQ(destroyed, made) << size;
    }
}

// Random appends, insertions and removals on an indexed list: the index finds exactly
// the items the list holds, at their nodes, and detachAll leaves every item alive.
TEST(ItemList, TheIndexFollowsRandomChanges)
{
    std::mt19937 random(11);
    int destroyed = 0;
    std::vector<std::unique_ptr<Counted>> pool;
    for (int i = 0; i < 400; ++i)
        pool.push_back(std::make_unique<Counted>(i, &destroyed));
    std::vector<bool> held(pool.size(), false);
    ItemList list;
    for (int step = 0; step < 6000; ++step) {
        const std::size_t k = random() % pool.size();
        Counted* item = pool[k].get();
        if (!held[k]) {
            if (random() % 2 == 0 && list.at(static_cast<std::int32_t>(random() % 50)))
                list.insertBeforeCurrent(item);
            else
                list.append(item);
            held[k] = true;
        } else {
            ASSERT_TRUE(list.find(item)) << step;
            EXPECT_EQ(list.detachCurrent(), item) << step;
            held[k] = false;
        }
        if (step % 500 == 0 || step > 5900) {
            for (std::size_t i = 0; i < pool.size(); ++i) {
                EXPECT_EQ(list.find(pool[i].get()), held[i]) << step << " item " << i;
                if (held[i]) {
                    EXPECT_EQ(list.currentItem(), pool[i].get()) << step;
                }
            }
        }
    }
    EXPECT_EQ(list.count(), std::count(held.begin(), held.end(), true));
    list.detachAll();
    EXPECT_EQ(list.count(), 0);
    for (const auto& item : pool)
        EXPECT_FALSE(list.find(item.get()));
    EXPECT_EQ(destroyed, 0);
}

// Nodes are taken and given back in large numbers and in any order (a model's lists
// are filled and emptied a whole document at a time): lists made after others went
// must hold exactly their own items.
TEST(ItemList, NodesGivenBackServeNewListsWhole)
{
    constexpr int many = 5000;
    for (int round = 0; round < 3; ++round) {
        int destroyed = 0;
        {
            std::vector<std::unique_ptr<ItemList>> lists;
            for (int k = 0; k < 4; ++k) {
                lists.push_back(std::make_unique<ItemList>());
                for (int i = 0; i < many; ++i)
                    lists.back()->append(new Counted(k * many + i, &destroyed));
            }
            // Every other item of one list goes before whole lists go, in a mixed order.
            for (int i = 0; i < many; i += 2)
                lists[1]->deleteItem(lists[1]->at(i / 2 + 1));
            lists[2].reset();
            lists.push_back(std::make_unique<ItemList>());
            for (int i = 0; i < many; ++i)
                lists.back()->append(new Counted(-i, &destroyed));
            for (std::size_t k : {std::size_t(0), std::size_t(3), std::size_t(4)}) {
                const std::vector<int> held = values(*lists[k]);
                ASSERT_EQ(held.size(), std::size_t(many)) << k;
                for (int i = 0; i < many; ++i)
                    EXPECT_EQ(held[std::size_t(i)], k == 4 ? -i : int(k) * many + i) << k;
            }
            const std::vector<int> halved = values(*lists[1]);
            ASSERT_EQ(halved.size(), std::size_t(many / 2));
            for (int i = 0; i < many / 2; ++i)
                EXPECT_EQ(halved[std::size_t(i)], many + 2 * i + 1);
        }
        EXPECT_EQ(destroyed, 5 * many) << round;
    }
}

TEST(ItemList, OwnershipOfItems)
{
    int destroyed = 0;
    {
        ItemList owner;
        owner.append(new Counted(1, &destroyed));
        owner.append(new Counted(2, &destroyed));
        ItemList borrower(owner);
        EXPECT_EQ(values(borrower), (std::vector<int>{1, 2}));
        borrower.detachAll();
        EXPECT_EQ(borrower.count(), 0);
    }
    EXPECT_EQ(destroyed, 2);

    destroyed = 0;
    ItemList target;
    target.append(new Counted(7, &destroyed));
    ItemList source;
    source.append(new Counted(8, &destroyed));
    target.assignFrom(source);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(values(target), std::vector<int>{8});
    target.detachAll();
}

TEST(ItemList, IteratorSurvivesRemovalOfTheItemItHandedOut)
{
    Fixture f(5);
    std::vector<int> seen;
    for (ItemListIter it(f.list); it.valid();) {
        ObjectBase* item = it.advance();
        seen.push_back(valueOf(item));
        if (valueOf(item) % 2 == 1)
            f.list.deleteItem(item);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values(f.list), (std::vector<int>{2, 4}));
    EXPECT_EQ(f.destroyed, 3);
}

TEST(ItemList, ForEachUntilStopsAtTheFirstNonZeroResult)
{
    Fixture f(5);
    int visited = 0;
    int result = f.list.forEachUntil([&](ObjectBase* item) {
        ++visited;
        int value = valueOf(item);
        if (value == 2)
            f.list.deleteItem(item);
        return value == 4 ? 40 : 0;
    });
    EXPECT_EQ(result, 40);
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(f.list.currentItem(), f.items[3]);
    EXPECT_EQ(f.list.forEachUntil([](ObjectBase*) { return 0; }), 0);
    EXPECT_FALSE(f.list.hasCurrent());
}

int byValue(ObjectBase* a, ObjectBase* b)
{
    return valueOf(a) - valueOf(b);
}

TEST(ItemList, OrderedInsertionPutsEqualItemsLast)
{
    int destroyed = 0;
    ItemList list;
    EXPECT_EQ(list.insertOrdered(new Counted(5, &destroyed), byValue), 1);
    EXPECT_EQ(list.insertOrdered(new Counted(3, &destroyed), byValue), 0);
    EXPECT_EQ(list.currentItem() ? valueOf(list.currentItem()) : -1, 3);
    auto* equal = new Counted(5, &destroyed);
    EXPECT_EQ(list.insertOrdered(equal, byValue), 1);
    EXPECT_EQ(list.insertOrdered(new Counted(4, &destroyed), byValue), 0);
    EXPECT_EQ(values(list), (std::vector<int>{3, 4, 5, 5}));
    EXPECT_EQ(list.at(4), equal);
}

TEST(ItemList, SortOrdersAscendingAtEverySize)
{
    std::mt19937 random(7);
    for (int n : {0, 1, 2, 4, 5, 12, 100, 1000}) {
        Fixture f(0);
        std::vector<int> expected;
        for (int i = 0; i < n; ++i) {
            int v = static_cast<int>(random() % 50);
            expected.push_back(v);
            f.list.append(new Counted(v, &f.destroyed));
        }
        f.list.sort(byValue);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(values(f.list), expected) << n << " items";
        EXPECT_EQ(f.list.count(), n);
        for (ItemListIter it(f.list); it.valid();) {
            ObjectBase* item = it.advance();
            EXPECT_TRUE(f.list.find(item));
        }
    }
}

TEST(NamedItemList, NamesAreUniqueAndItemsAreNeverDeleted)
{
    int destroyed = 0;
    Counted alpha(1, &destroyed);
    Counted beta(2, &destroyed);
    Counted other(3, &destroyed);
    {
        NamedItemList named;
        EXPECT_TRUE(named.add("alpha", &alpha));
        EXPECT_TRUE(named.add("beta", &beta));
        EXPECT_FALSE(named.add("alpha", &other));
        EXPECT_EQ(named.count(), 2);
        EXPECT_EQ(named.find("alpha"), &alpha);
        EXPECT_EQ(named.find("gamma"), nullptr);

        EXPECT_TRUE(named.remove("alpha"));
        EXPECT_FALSE(named.remove("alpha"));
        EXPECT_EQ(named.find("alpha"), nullptr);
        EXPECT_EQ(named.count(), 1);
        EXPECT_TRUE(named.add("alpha", &other));
        EXPECT_EQ(named.find("alpha"), &other);

        named.clear();
        EXPECT_EQ(named.count(), 0);
        EXPECT_EQ(named.find("beta"), nullptr);
        EXPECT_TRUE(named.add("beta", &beta));
    }
    EXPECT_EQ(destroyed, 0);
}

}  // namespace
}  // namespace modelyard
