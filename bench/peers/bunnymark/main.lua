-- Our BunnyMark (bench/Bunnies.h) written for LÖVE: the same 64 x 64 picture at
-- opacity 0.8, the same starting places, speeds and turns for bunny number i, the same
-- bounces, window and timing. Arguments: the picture's file, then
--   search     prints "sprites_in_16.7ms N", found as bench/Bunnies.cpp finds it;
--   search-cpu the same, timed by the process's CPU time, as window_bench --cpu;
--   count N    prints "ms_per_frame T" for N bunnies;
--   still      shows 100 bunnies standing until the window is closed.
local W, H = 720, 1280
local image
local bunnies = {}

local function loadPicture(path)
    local file = assert(io.open(path, "rb"))
    local bytes = file:read("*a")
    file:close()
    image = love.graphics.newImage(love.image.newImageData(love.filesystem.newFileData(bytes, "bunny.png")))
end

-- Bunny i (from 0) as Bunnies::grow places it; y measured from the bottom, as ours.
local function reset(count)
    bunnies = {}
    for i = 0, count - 1 do
        bunnies[#bunnies + 1] = {
            x = (i * 263) % 720, y = (i * 541) % 1280,
            vx = i % 17 - 8, vy = (i * 7) % 17 - 8,
            spin = (i * 5) % 13 - 6, rotation = 0,
        }
    end
end

local function move()
    for _, b in ipairs(bunnies) do
        local x, y = b.x + b.vx, b.y + b.vy
        if x < 0 or x > W then b.vx = -b.vx end
        if y < 0 or y > H then b.vy = -b.vy end
        b.x, b.y = x, y
        b.rotation = b.rotation + b.spin
    end
end

-- True when the window was asked to close.
local function drainEvents()
    love.event.pump()
    local quit = false
    for name in love.event.poll() do
        if name == "quit" then quit = true end
    end
    return quit
end

local function frame()
    drainEvents()
    move()
    love.graphics.clear(0, 0, 0, 1)
    love.graphics.setColor(1, 1, 1, 0.8)
    for _, b in ipairs(bunnies) do
        -- Our y runs up and our degrees turn clockwise on screen, as LÖVE's radians do.
        love.graphics.draw(image, b.x, H - b.y, math.rad(b.rotation), 1, 1, 32, 32)
    end
    love.graphics.present()
end

-- The clock frames are timed by: wall time, or the process's CPU time (os.clock).
local clock = love.timer.getTime

-- A frame to upload the picture, then the mean of 20 frames, in seconds.
local function frameTime(count)
    reset(count)
    frame()
    local start = clock()
    for _ = 1, 20 do frame() end
    return (clock() - start) / 20
end

local function largestCountWithin(budget)
    local low, high = 0, 1000
    while frameTime(high) <= budget do low, high = high, high * 2 end
    while high - low > math.floor(high / 32) do
        local middle = math.floor((low + high) / 2)
        if frameTime(middle) <= budget then low = middle else high = middle end
    end
    return low
end

function love.run()
    local args = love.arg.parseGameArguments(arg)
    loadPicture(args[1])
    local mode = args[2] or "search"
    if mode == "search-cpu" then
        clock = os.clock
        mode = "search"
    end
    if mode == "search" then
        print(string.format("sprites_in_16.7ms %d", largestCountWithin(0.016667)))
        return function() return 0 end
    elseif mode == "count" then
        print(string.format("ms_per_frame %.4f", frameTime(tonumber(args[3])) * 1000))
        return function() return 0 end
    end
    reset(100)
    local shown = false
    return function()
        if drainEvents() then return 0 end
        if not shown then
            for _, b in ipairs(bunnies) do b.vx, b.vy, b.spin = 0, 0, 0 end
            frame()
            shown = true
        end
        love.timer.sleep(0.1)
    end
end
