#include "reports/PrintJobs.h"

#include <gtest/gtest.h>

TEST(PrintJobsTest, CopiesBecomeJobsWhenThePrinterCannotMakeThem) {
    struct Row {
        int copies;
        bool printerCopies;
        std::vector<int> jobs;
    };
    const Row rows[] = {{3, false, {1, 1, 1}}, {3, true, {3}}, {1, false, {1}}, {0, false, {1}}};
    for (const Row& r : rows)
        EXPECT_EQ(PrintJobCopies(r.copies, r.printerCopies), r.jobs)
            << r.copies << (r.printerCopies ? " with" : " without") << " printer copies";
}
