-- wrk: one-coin spends on the game's UpdateCoin.jsp, each thread drawing the members of
-- the body file ($QUINDLE_BENCH_BODIES) in turn; counts what each answer said.
local threads = {}

function setup(thread)
  thread:set("offset", #threads * 7919)
  table.insert(threads, thread)
end

function init(args)
  bodies = {}
  for line in io.lines(os.getenv("QUINDLE_BENCH_BODIES")) do bodies[#bodies + 1] = line end
  counter = offset
  acked, refused = 0, 0
end

function request()
  counter = counter + 1
  return wrk.format("POST", "/Game/Quindle/UpdateCoin.jsp",
                    { ["Content-Type"] = "application/x-www-form-urlencoded; charset=utf-8" },
                    bodies[(counter % #bodies) + 1])
end

function response(status, headers, body)
  if status == 200 and string.find(body, '"result":1', 1, true) then
    acked = acked + 1
  else
    refused = refused + 1
  end
end

function done(summary, latency, requests)
  local a, r = 0, 0
  for _, thread in ipairs(threads) do
    a = a + thread:get("acked")
    r = r + thread:get("refused")
  end
  io.write(string.format("acked %d refused %d p99_us %d\n", a, r, latency:percentile(99)))
end
