/*
 * Exercises a byte ring of fixed size through its writes, reads and position queries. Small rings
 * of 8 bytes make the wrap easy to follow by hand, and runs of consecutive values show at once
 * whether a byte was lost, repeated or moved. The last test lets two threads share one ring
 * without a lock around it, passing whole pointers from one to the other.
 */
#include "utilities/CircularBuffer.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Gives count consecutive values from first on: bytes(4, 8) is 4 to 11.
std::vector<unsigned char> bytes(int first, int count)
{
    std::vector<unsigned char> result(static_cast<size_t>(count));
    std::iota(result.begin(), result.end(), static_cast<unsigned char>(first));
    return result;
}

} // namespace

TEST(CircularBuffer, WrapsInTwoPiecesAndKeepsTheOrder)
{
    CircularBuffer ring(8);
    EXPECT_EQ(ring.write(bytes(0, 6).data(), 6), 6);
    std::vector<unsigned char> out(8);
    EXPECT_EQ(ring.read(out.data(), 4), 4);
    // Head stands at 6, so two bytes go to 6 and 7 and four to 0 to 3, leaving head at 4. Tail is
    // 4 as well: equal positions here mean full, not empty, and avail must tell the two apart.
    EXPECT_EQ(ring.write(bytes(6, 6).data(), 6), 6);
    EXPECT_EQ(ring.head(), 4);
    EXPECT_EQ(ring.avail(), 8);
    EXPECT_EQ(ring.space(), 0);
    EXPECT_EQ(ring.read(out.data(), 8), 8);
    EXPECT_EQ(out, bytes(4, 8));
    EXPECT_EQ(ring.tail(), 4);
}

TEST(CircularBuffer, TakesWhatFitsAndGivesWhatIsStored)
{
    CircularBuffer ring(8);
    ring.write(bytes(0, 5).data(), 5);
    // Only 8 - 5 = 3 bytes are free, so 10, 11 and 12 go in and the rest is refused.
    EXPECT_EQ(ring.write(bytes(10, 10).data(), 10), 3);
    std::vector<unsigned char> out(8);
    EXPECT_EQ(ring.read(out.data(), 20), 8);
    EXPECT_EQ(out, std::vector<unsigned char>({0, 1, 2, 3, 4, 10, 11, 12}));
    EXPECT_EQ(ring.read(out.data(), 1), 0);
    EXPECT_EQ(ring.avail(), 0);
}

TEST(CircularBuffer, ANullDestinationDiscards)
{
    CircularBuffer ring(8);
    ring.write(bytes(0, 7).data(), 7);
    EXPECT_EQ(ring.read(nullptr, 5), 5);
    EXPECT_EQ(ring.avail(), 2);
    unsigned char out[2];
    ring.read(out, 2);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[1], 6);
}

TEST(CircularBuffer, HeadWrapsAtOnceAtTheEnd)
{
    CircularBuffer ring(8);
    ring.write(bytes(0, 8).data(), 8);
    EXPECT_EQ(ring.head(), 0);
    ring.read(nullptr, 8);
    EXPECT_EQ(ring.tail(), 0);
}

TEST(CircularBuffer, ContiguousAnswersOnlyUnbrokenRuns)
{
    CircularBuffer ring(8);
    ring.write(bytes(0, 6).data(), 6);
    ring.read(nullptr, 2);
    // Values 2 to 5 are stored at offsets 2 to 5, one unbroken run.
    unsigned char* run = ring.contiguous(4);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run[0], 2);
    EXPECT_EQ(ring.contiguous(5), nullptr) << "only 4 stored";
    EXPECT_EQ(ring.avail(), 4) << "nothing consumed";

    ring.read(nullptr, 4); // tail 6
    ring.write(bytes(20, 4).data(), 4);
    EXPECT_EQ(ring.contiguous(4), nullptr) << "the 4 bytes wrap";
    // Offsets 6 and 7 hold the first two bytes, so a run of 2 ends exactly at the edge.
    EXPECT_NE(ring.contiguous(2), nullptr);
}

TEST(CircularBuffer, WriteAllNeverWritesPartOfARecord)
{
    // One byte short of three pointers: the third record would almost fit, and must still be
    // refused whole.
    CircularBuffer ring(3 * sizeof(void*) - 1);
    int a = 0;
    int* pointer = &a;
    const auto* record = reinterpret_cast<const unsigned char*>(&pointer);
    EXPECT_TRUE(ring.writeAll(record, sizeof pointer));
    EXPECT_TRUE(ring.writeAll(record, sizeof pointer));
    EXPECT_FALSE(ring.writeAll(record, sizeof pointer));
    EXPECT_EQ(ring.avail(), long(2 * sizeof pointer));
}

// One writer and one reader thread pass pointers through a small ring that
// wraps many times; every pointer must arrive whole and in order. Each side
// spins while the ring is full or empty, so on a loaded machine a pass costs
// scheduler slices: the count is what wraps often enough, no more.
TEST(CircularBuffer, PassesPointersBetweenTwoThreads)
{
    constexpr int count = 20000;
    CircularBuffer ring(16 * sizeof(void*));
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), 0);

    QThread* writer = QThread::create([&] {
        for (int i = 0; i < count;) {
            int* pointer = &values[size_t(i)];
            // Only a successful write moves on to the next value; a refused pointer is offered
            // again.
            if (ring.writeAll(reinterpret_cast<const unsigned char*>(&pointer), sizeof pointer))
                ++i;
            else
                QThread::yieldCurrentThread();
        }
    });
    // Plain variables are enough: only the reader changes them, and this thread looks at them
    // after waiting for it.
    int received = 0;
    bool inOrder = true;
    QThread* reader = QThread::create([&] {
        while (received < count) {
            // A read hands out whatever is stored, so the reader first makes sure a whole pointer
            // is there.
            if (ring.avail() < long(sizeof(int*))) {
                QThread::yieldCurrentThread();
                continue;
            }
            int* pointer = nullptr;
            ring.read(reinterpret_cast<unsigned char*>(&pointer), sizeof pointer);
            // The address is compared before the pointer is followed, so a damaged one is never
            // dereferenced.
            inOrder = inOrder && pointer == &values[size_t(received)] && *pointer == received;
            ++received;
        }
    });
    writer->start();
    reader->start();
    // No deadline: the threads use this frame, so they must end before it does.
    writer->wait();
    reader->wait();
    delete writer;
    delete reader;
    EXPECT_EQ(received, count);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.avail(), 0);
}
