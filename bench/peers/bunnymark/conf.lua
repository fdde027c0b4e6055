-- The window of our BunnyMark: 720 x 1280, frames shown as soon as they are drawn.
function love.conf(t)
    t.identity = "quindle-bunnymark"
    t.window.title = "BunnyMark (LÖVE)"
    t.window.width = 720
    t.window.height = 1280
    t.window.vsync = 0
    t.window.resizable = false
    -- Nothing the mark uses: sound, joysticks, physics, video.
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end
