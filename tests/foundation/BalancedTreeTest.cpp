/*
 * Checks two balanced trees and a name lookup, partly against plain models such as a sorted vector
 * or a map of lists that go through the same changes. Shape is checked apart from content:
 * checkedHeight recomputes heights from the links, while walks such as inOrder compare the keys
 * and their order. AvlTree links the entries themselves, whereas SortedIndex and NameIndex are
 * given pointers to Named values that the tests own. Such a value has to stay at its address while
 * it is indexed, and its name has to stay unchanged, since nameOf points into it.
 */
#include "foundation/AvlTree.h"
#include "foundation/NameIndex.h"
#include "foundation/SortedIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Answers the height of the subtree and checks every balance on the way.
template <class Node>
int checkedHeight(const Node* node, bool& balanced)
{
    if (!node)
        return 0;
    int left = checkedHeight(node->left, balanced);
    int right = checkedHeight(node->right, balanced);
    // The stored balance is right height minus left height: a node with just a right leaf has
    // heights 0 and 1, so it must store 1. Comparing with recomputed heights also catches a stale
    // balance in a tree whose shape is fine.
    if (node->balance != right - left || node->balance < -1 || node->balance > 1)
        balanced = false;
    return std::max(left, right) + 1;
}

template <class Node>
bool isBalanced(const Node* root)
{
    // Starts true and is only ever cleared, so one bad node anywhere decides the answer. An empty
    // tree counts as balanced.
    bool balanced = true;
    checkedHeight(root, balanced);
    return balanced;
}

struct Entry : AvlLinks<Entry> {
    Entry(int k, int* destroyed = nullptr) : key(k), destroyedCount(destroyed) {}
    // Counts destructions, which lets a test see whether the tree deleted an entry or merely
    // unlinked it. The counter has to outlive the entry.
    ~Entry()
    {
        if (destroyedCount)
            ++*destroyedCount;
    }
    // Compares instead of subtracting, as a - b could overflow for keys far apart.
    static int compareAvlKeys(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
    int avlKey() const { return key; }

    int key;
    int* destroyedCount;
};

std::vector<int> inOrder(const AvlTree<Entry>& tree)
{
    std::vector<int> keys;
    for (Entry* e = tree.first(); e; e = tree.nextNode(e))
        keys.push_back(e->key);
    return keys;
}

TEST(AvlTree, StaysBalancedOverOrderedAndRandomInsertsAndRemovals)
{
    AvlTree<Entry> tree;
    std::vector<int> expected;
    // Ascending keys would turn a tree without rebalancing into a chain 1000 nodes deep.
    for (int k = 0; k < 1000; ++k) {
        tree.insert(new Entry(k));
        expected.push_back(k);
    }
    EXPECT_TRUE(isBalanced(tree.root()));
    EXPECT_EQ(inOrder(tree), expected);
    EXPECT_EQ(tree.count(), 1000);

    std::vector<int> reversed;
    // Walks backwards as well, since previousNode could go wrong while nextNode still works.
    for (Entry* e = tree.last(); e; e = tree.previousNode(e))
        reversed.push_back(e->key);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, expected);

    // Random removals and inserts with many equal keys.
    std::mt19937 random(11);
    // Goes on with the same tree, so keys 0 to 999 are already present, and with a fixed seed, so
    // a failing round can be repeated.
    for (int round = 0; round < 3000; ++round) {
        int key = static_cast<int>(random() % 200);
        if (random() % 2 == 0) {
            tree.insert(new Entry(key));
            // upper_bound keeps the model sorted. It holds bare ints, so it doesn't matter which
            // of several equal entries the tree removes.
            expected.insert(std::upper_bound(expected.begin(), expected.end(), key), key);
        } else if (Entry* e = tree.find(key)) {
            // remove only unlinks the entry; deleting it is left to the caller. A key that isn't
            // found leaves both tree and model as they are.
            tree.remove(e);
            delete e;
            expected.erase(std::lower_bound(expected.begin(), expected.end(), key));
        }
        ASSERT_TRUE(isBalanced(tree.root())) << "round " << round;
    }
    EXPECT_EQ(inOrder(tree), expected);
    EXPECT_EQ(tree.count(), static_cast<std::int32_t>(expected.size()));
}

TEST(AvlTree, EqualKeysAreKeptInAddressOrder)
{
    int destroyed = 0;
    AvlTree<Entry> tree;
    std::vector<Entry*> sevens;
    // Inserts 7, 0, 7, 10, 7, 20, so the equal keys arrive with others in between.
    for (int i = 0; i < 3; ++i) {
        sevens.push_back(new Entry(7, &destroyed));
        tree.insert(sevens.back());
        tree.insert(new Entry(i * 10, &destroyed));
    }
    EXPECT_EQ(tree.count(), 6);
    // std::less gives a total order over pointers from separate allocations, which a plain <
    // doesn't promise.
    EXPECT_EQ(tree.findFirst(7), *std::min_element(sevens.begin(), sevens.end(), std::less<Entry*>()));
    EXPECT_EQ(tree.find(8), nullptr);

    // Unlike remove, this also deletes the entries, as the counter shows, so the pointers in
    // sevens must not be followed from here on.
    EXPECT_EQ(tree.removeAllEqual(7), 3);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(tree.find(7), nullptr);
    EXPECT_EQ(tree.removeAllEqual(7), 0);
    EXPECT_EQ(inOrder(tree), (std::vector<int>{0, 10, 20}));
    EXPECT_TRUE(isBalanced(tree.root()));

    // Deletes the three entries left, 0, 10 and 20, which brings the counter from 3 to 6.
    tree.clear();
    EXPECT_EQ(destroyed, 6);
    EXPECT_EQ(tree.count(), 0);
    EXPECT_EQ(tree.first(), nullptr);
}

TEST(AvlTree, RemovingTheRootOfThreeLeavesTheSuccessor)
{
    AvlTree<Entry> tree;
    auto* middle = new Entry(2);
    tree.insert(new Entry(1));
    tree.insert(middle);
    tree.insert(new Entry(3));
    // Inserting 1, 2, 3 in a row first leans to the right; the third insert rotates 2 up to the
    // root.
    ASSERT_EQ(tree.root(), middle);
    tree.remove(middle);
    delete middle;
    ASSERT_NE(tree.root(), nullptr);
    // Either neighbour would leave a balanced tree of two, so this pins down the choice of the
    // successor.
    EXPECT_EQ(tree.root()->key, 3);
    EXPECT_EQ(inOrder(tree), (std::vector<int>{1, 3}));
}

struct Named {
    std::string name;
};

int compareTexts(const void* a, const void* b)
{
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

// The pointer is good only until the name changes or the value moves.
const void* nameOf(const void* value)
{
    return static_cast<const Named*>(value)->name.c_str();
}

TEST(SortedIndex, FindsByKeyAndKeepsEqualKeys)
{
    // Sized once up front, because the index keeps addresses of the elements and a reallocation
    // would leave them dangling.
    std::vector<Named> values(600);
    SortedIndex index;
    index.setCompare(compareTexts);
    index.setKeyOf(nameOf);
    for (std::size_t i = 0; i < values.size(); ++i) {
        char name[16];
        // Zero padding makes text order equal number order. values[42] and values[542] both become
        // "n00042", while names from n00100 up occur once.
        std::snprintf(name, sizeof name, "n%05zu", i % 500);  // 100 names twice
        values[i].name = name;
        EXPECT_EQ(index.insert(&values[i]), 0);
    }
    EXPECT_TRUE(isBalanced(index.rootNode()));
    EXPECT_EQ(index.count(), 600);

    std::vector<std::string> walked;
    for (SortedIndexNode* node = index.firstNode(); node; node = index.nextNode(node))
        walked.push_back(static_cast<Named*>(node->value())->name);
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
    EXPECT_EQ(static_cast<Named*>(index.lastNode()->value())->name, "n00499");

    // Held by values[123] alone, so the exact address can be expected.
    EXPECT_EQ(index.find("n00123"), &values[123]);
    EXPECT_EQ(index.find("missing"), nullptr);
    SortedIndexNode* first = index.findFirstNode("n00042");
    ASSERT_NE(first, nullptr);
    // A node before the first of the two equal ones must carry the next lower name; had
    // findFirstNode given the second, this would read "n00042". The empty text stands in for a
    // missing node and fails the comparison.
    EXPECT_EQ(index.previousNode(first) ? static_cast<Named*>(index.previousNode(first)->value())->name : "",
              "n00041");

    EXPECT_EQ(index.removeAllEqual("n00042"), 2);
    EXPECT_EQ(index.find("n00042"), nullptr);
    EXPECT_EQ(index.removeAllEqual("n00042"), 0);
    index.removeNode(index.findNode("n00400"));
    // 600 less the two values named n00042 and the one named n00400.
    EXPECT_EQ(index.count(), 597);
    EXPECT_TRUE(isBalanced(index.rootNode()));
    EXPECT_EQ(values[400].name, "n00400");  // values are never touched

    index.removeAll();
    EXPECT_EQ(index.count(), 0);
    EXPECT_EQ(index.firstNode(), nullptr);
}

// A name held once answers its value; a shared name answers the first of its values
// that is still indexed, whatever the addresses; after each removal only what is left
// is found, down to the last value of a shared name and the empty name.
TEST(NameIndex, AnswersTheFirstValueLeftUnderEachName)
{
    std::vector<Named> values{{"a"}, {"b"}, {"b"}, {""}, {"c"}, {"b"}};
    NameIndex index(nameOf);
    for (Named& value : values)
        index.insert(&value);
    EXPECT_EQ(index.find("a"), &values[0]);
    EXPECT_EQ(index.find(""), &values[3]);
    EXPECT_EQ(index.find("missing"), nullptr);
    EXPECT_EQ(index.countOf("b"), 3);
    EXPECT_EQ(index.find("b"), &values[1]);

    EXPECT_TRUE(index.remove(&values[4]));
    EXPECT_FALSE(index.remove(&values[4])) << "a value goes once";
    EXPECT_EQ(index.find("c"), nullptr);
    // Takes out the middle of the three values, so the first one still answers.
    EXPECT_TRUE(index.remove(&values[2]));
    EXPECT_FALSE(index.remove(&values[2])) << "a later value of a shared name goes once";
    EXPECT_EQ(index.find("b"), &values[1]);
    EXPECT_TRUE(index.remove(&values[1]));
    EXPECT_EQ(index.find("b"), &values[5]) << "the value left of the shared name";
    EXPECT_EQ(index.countOf("b"), 1);

    // A value renamed leaves under its old name and comes back under the new one, last.
    EXPECT_TRUE(index.remove(&values[0]));
    // Renamed only between remove and insert, since the index reads the name through nameOf and
    // has to see the old one while removing.
    values[0].name = "b";
    index.insert(&values[0]);
    EXPECT_EQ(index.find("a"), nullptr);
    EXPECT_EQ(index.countOf("b"), 2);
    // values[0] has the lower address but came back later, so values[5] still answers: the order
    // is that of insertion.
    EXPECT_EQ(index.find("b"), &values[5]);
    EXPECT_TRUE(index.remove(&values[5]));
    EXPECT_EQ(index.find("b"), &values[0]);
    EXPECT_TRUE(index.remove(&values[3]));
    EXPECT_EQ(index.find(""), nullptr);
    EXPECT_EQ(index.countOf(""), 0);

    // Emptying the index has to raise this counter too; values[0] is still indexed here.
    const std::uint64_t removals = index.removals();
    index.removeAll();
    EXPECT_GT(index.removals(), removals);
    EXPECT_EQ(index.find("b"), nullptr);
    EXPECT_EQ(index.countOf("b"), 0);
}

// Values under `names` names, inserted, renamed and removed in a random order: after
// every step each name answers the first of its values left, as a plain list of its
// values in the order they came would.
void expectAnswersThroughRandomChanges(unsigned names, std::size_t valueCount)
{
    std::mt19937 random(7);
    std::vector<Named> values(valueCount);
    std::vector<bool> indexed(valueCount);
    NameIndex index(nameOf);
    std::map<std::string, std::vector<Named*>> byName;  // each name's values in the order they came
    // Looks up with find, not with [], so that a probe adds no name to the model. A name never
    // used and one whose list has run empty both answer null.
    const auto expected = [&](const std::string& name) -> void* {
        const auto found = byName.find(name);
        return found == byName.end() || found->second.empty() ? nullptr : found->second.front();
    };
    const auto nameFor = [&] { return "n" + std::to_string(random() % names); };
    for (int step = 0; step < 80000; ++step) {
        const std::size_t place = random() % valueCount;
        Named& value = values[place];
        // Each step flips one value between indexed and not, and it takes a new name only while it
        // is out.
        if (!indexed[place]) {
            value.name = nameFor();
            index.insert(&value);
            byName[value.name].push_back(&value);
        } else {
            ASSERT_TRUE(index.remove(&value));
            std::vector<Named*>& same = byName[value.name];
            same.erase(std::find(same.begin(), same.end(), &value));
            ASSERT_FALSE(index.remove(&value));
        }
        indexed[place] = !indexed[place];
        // Every third step asks for the name just changed, the others for a random one that may be
        // unused or untouched.
        const std::string probe = step % 3 == 0 ? value.name : nameFor();
        ASSERT_EQ(index.find(probe.c_str()), expected(probe)) << "step " << step << ", " << probe;
        // A lookup must not alter what the next one answers.
        ASSERT_EQ(index.find(probe.c_str()), expected(probe)) << "asked again";
    }
    // Names whose lists have run empty are included and must answer null and 0.
    for (const auto& [name, same] : byName) {
        ASSERT_EQ(index.find(name.c_str()), expected(name)) << name;
        ASSERT_EQ(index.countOf(name.c_str()), std::int32_t(same.size())) << name;
    }
    for (std::size_t place = 0; place < valueCount; ++place) {
        if (indexed[place]) {
            ASSERT_TRUE(index.remove(&values[place]));
        }
    }
    EXPECT_EQ(index.find("n1"), nullptr);
    EXPECT_EQ(index.countOf("n1"), 0);
}

// A few values under many names keep the table small, with runs of slots that wrap
// around its end and move back as slots are freed; many values make it grow many times.
TEST(NameIndex, AnswersAsAListInOrderThroughRandomChanges)
{
    {
        SCOPED_TRACE("small");
        expectAnswersThroughRandomChanges(4000, 30);
    }
    SCOPED_TRACE("large");
    // A fatal assertion returns only from the helper, so this run takes place even if the small
    // one failed. The inner block above ends the first trace before this one begins.
    expectAnswersThroughRandomChanges(4000, 6000);
}

}  // namespace
}  // namespace modelyard
