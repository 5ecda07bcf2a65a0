# Turns the statistics that datamash gives per program (its name, then the
# median, minimum and maximum of the painted time, the mapped time, the peak
# RSS and the private dirty memory, tab-separated) into a Markdown table in
# the order `names` gives, with every median as a ratio to the first
# program's, the floor's.

BEGIN { FS = "\t" }

{
    for (i = 2; i <= NF; ++i)
        stat[$1, i] = $i
}

# Median (min-max) of the figure whose median stands in column `first`.
function cell(name, first, scale)
{
    return sprintf("%.1f (%.1f-%.1f)", stat[name, first] / scale,
                   stat[name, first + 1] / scale, stat[name, first + 2] / scale)
}

function ratio(name, first)
{
    return sprintf("%.2f", stat[name, first] / stat[floor, first])
}

END {
    n = split(names, order, " ")
    floor = order[1]
    print "| program | painted, ms | mapped, ms | peak RSS, MiB | private dirty, MiB | time ratio | RSS ratio | dirty ratio |"
    print "|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) {
        name = order[i]
        printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", name, cell(name, 2, 1),
               cell(name, 5, 1), cell(name, 8, 1024), cell(name, 11, 1024), ratio(name, 2),
               ratio(name, 8), ratio(name, 11)
    }
}
